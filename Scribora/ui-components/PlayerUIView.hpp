#pragma once

// The platform view behind PlayerView: plays a movie of the main bundle in
// an endless loop, filling its bounds (aspect fill). Its end-of-item
// observation ends with the view.

#include "platform/appkit/Player.hpp"
#include "platform/appkit/View.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/PlatformView.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class PlayerUIView : public platform::appkit::View, public platform::ui::HostedPlatformView {
public:
    PlayerUIView(std::optional<std::string> fileName, std::optional<std::string> fileExtension, platform::ui::Rect frame);

    const std::shared_ptr<platform::appkit::PlayerLayer> playerLayer;
    const std::optional<std::string> fileName;
    const std::optional<std::string> fileExtension;

    // Seeks the item that ended back to its start; the player's rate carries on.
    void playerItemDidReachEnd(const platform::foundation::Notification& notification);

    void setHostedFrame(platform::ui::Rect frame) override { setFrame(frame); }
    void drawHosted(platform::ui::DrawingContext& context, platform::ui::Rect rect) const override;

private:
    platform::foundation::ObserverToken endOfItemObservation_;
};

}  // namespace Scribora
