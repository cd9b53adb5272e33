#pragma once

// A view that shows an image; an animated one plays its frames on the clock
// while animation is on. Hosted in a declarative tree it draws the frame of
// the moment, scaled to its frame as its scaling says.

#include "platform/appkit/Image.hpp"
#include "platform/appkit/View.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/ui/PlatformView.hpp"

#include <cstddef>
#include <optional>

namespace platform::appkit {

enum class ImageScaling { proportionallyDown, axesIndependently, none, proportionallyUpOrDown };

class ImageView : public View, public ui::HostedPlatformView {
public:
    explicit ImageView(ui::Rect frame = {}, std::optional<Image> image = std::nullopt);

    std::optional<Image> image;
    // Shows `shown` from its first frame.
    void setImage(Image shown);
    bool animates = false;
    ImageScaling imageScaling = ImageScaling::proportionallyDown;
    // Takes the image's size.
    void sizeToFit();

    // The frame shown now: 0 for a still image or while animation is off.
    std::size_t currentFrameIndex() const;

    ui::Size sizeThatFits(ui::ProposedSize proposal) const override;
    void setHostedFrame(ui::Rect frame) override { setFrame(frame); }
    void drawHosted(ui::DrawingContext& context, ui::Rect rect) const override;

private:
    runtime::Instant shownAt_;
};

}  // namespace platform::appkit
