#pragma once

// The transparent, borderless window that covers one screen and hosts the
// overlay content above other applications. It floats, joins every space,
// never activates this application, and lets mouse events pass through to
// the application below except while the pointer lies in one of the active
// areas its content reported. Main thread only.

#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Panel.hpp"
#include "screen-overlay/InteractiveAreas.hpp"
#include "screen-overlay/ScreenInfo.hpp"

#include <memory>
#include <string>

namespace ScreenOverlay {

class OverlayWindow : public platform::appkit::Panel {
public:
    // The content is evaluated with the screen and the areas in its environment.
    OverlayWindow(const ScreenInfo& screen, const std::string& title, platform::ui::ViewHost::Body content);

    const ScreenInfo& overlayScreen() const { return screen_; }
    InteractiveAreas& interactiveAreas() { return *areas_; }
    const InteractiveAreas& interactiveAreas() const { return *areas_; }
    platform::ui::ViewHost& host() { return hosting_->host(); }

    // A screen point (platform coordinates) in the content's coordinates.
    platform::ui::Point contentPoint(platform::ui::Point screenPoint) const;
    // Takes mouse events exactly while `screenPoint` lies in an active area.
    void followPointer(platform::ui::Point screenPoint);

private:
    ScreenInfo screen_;
    std::shared_ptr<InteractiveAreas> areas_ = std::make_shared<InteractiveAreas>();
    std::shared_ptr<platform::appkit::HostingView> hosting_;
};

}  // namespace ScreenOverlay
