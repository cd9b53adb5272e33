#pragma once

// The platform's backdrop view: a material seen through from behind the
// window or from the content beneath it. Nothing lies behind a render to
// blur, so it draws as the material's translucent fill. It can sit in a
// declarative tree as a hosted platform view.

#include "platform/appkit/View.hpp"
#include "platform/ui/PlatformView.hpp"

namespace platform::appkit {

// Raw values as the platform numbers them.
enum class VisualEffectMaterial {
    titlebar = 3,
    selection = 4,
    menu = 5,
    popover = 6,
    sidebar = 7,
    headerView = 10,
    sheet = 11,
    windowBackground = 12,
    hudWindow = 13,
    fullScreenUI = 15,
    toolTip = 17,
    contentBackground = 18,
    underWindowBackground = 21,
    underPageBackground = 22,
};
enum class VisualEffectBlendingMode { behindWindow = 0, withinWindow = 1 };
enum class VisualEffectState { followsWindowActiveState = 0, active = 1, inactive = 2 };

class VisualEffectView : public View, public ui::HostedPlatformView {
public:
    explicit VisualEffectView(ui::Rect frame = {}) : View(frame) {}

    VisualEffectMaterial material = VisualEffectMaterial::windowBackground;
    VisualEffectBlendingMode blendingMode = VisualEffectBlendingMode::behindWindow;
    VisualEffectState state = VisualEffectState::followsWindowActiveState;

    // The colour that stands for the material.
    ui::Color materialFill() const;

    void setHostedFrame(ui::Rect frame) override { setFrame(frame); }
    void drawHosted(ui::DrawingContext& context, ui::Rect rect) const override;
};

}  // namespace platform::appkit
