#pragma once

// The floating widget's rectangles, shared by its window, its snapping and
// the proposal card that sits beside it. Rectangles are in the window
// system's screen coordinates (origin bottom left of the primary screen, y
// upwards). Every assignment publishes, also of an equal value; writers skip
// unchanged values themselves, except for the move requests. Main thread only.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/ui/Geometry.hpp"

namespace Scribora {

class WidgetGeometryState : public platform::reactive::ObservableObject {
public:
    using Rect = platform::ui::Rect;
    using Size = platform::ui::Size;

    // Created on first use and kept until the process ends.
    static WidgetGeometryState& shared();
    WidgetGeometryState();
    WidgetGeometryState(const WidgetGeometryState&) = delete;
    WidgetGeometryState& operator=(const WidgetGeometryState&) = delete;

    // The widget view's content as it measured it.
    platform::reactive::Published<Size> widgetSize{*this, Size{0, 0}};
    // The widget window's frame after its last move.
    platform::reactive::Published<Rect> widgetFrame{*this, Rect{}};
    // Move requests: each non-zero rectangle asks for the window to be moved
    // exactly there; the zero rectangle asks for nothing.
    platform::reactive::Published<Rect> widgetSnapFrame{*this, Rect{}};
    platform::reactive::Published<Rect> editorFrame{*this, Rect{}};
    // The screen that shows the focused editor.
    platform::reactive::Published<Rect> screenFrame{*this, Rect{}};

private:
    platform::foundation::Logger log_;
};

}  // namespace Scribora
