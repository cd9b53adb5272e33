#pragma once

// The transparent, click-through panel around the focused editor that shows
// the widget's snap points while it is dragged (and, as a debug aid, outlines
// its own area). It lies over the editor enlarged by 96 points on every side.

#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"

#include <memory>

namespace Scribora {

class WidgetSnappingController;
class WidgetState;

class WidgetSnappingWindow final : public platform::appkit::Panel {
public:
    using Rect = platform::ui::Rect;

    // How far the window reaches past the editor on every side.
    static constexpr double kMargin = 96;
    static Rect frameAround(Rect editorFrame) {
        return {editorFrame.x - kMargin, editorFrame.y - kMargin, editorFrame.width + 2 * kMargin,
                editorFrame.height + 2 * kMargin};
    }

    explicit WidgetSnappingWindow(WidgetSnappingController& controller);

    bool canBecomeKeyWindow() const override { return false; }
    bool canBecomeMainWindow() const override { return false; }

    platform::appkit::HostingView& editorOverlayView() const { return *editorOverlayView_; }

private:
    platform::foundation::Logger log_;
    std::shared_ptr<platform::appkit::HostingView> editorOverlayView_;
    WidgetState& widgetState_;
    platform::reactive::CancellableSet observerStorage_;
};

}  // namespace Scribora
