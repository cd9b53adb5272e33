#pragma once

// WIDGET VIEW: a stand-in for the widget view until that view lands in the
// widget window: the collapsed pill (48 x 24 at the trailing end of the 96
// point area) that reports its measured size to the shared geometry, and
// whose clicks are counted unless the widget is being dragged, as the
// widget's buttons behave. Main thread only.

#include "platform/ui/View.hpp"

namespace Scribora {

class WidgetGeometryState;
class WidgetState;

class WidgetPlaceholderView {
public:
    static constexpr platform::ui::Size kPillSize{48, 24};
    static constexpr const char* kIdentifier = "WidgetPlaceholder";

    WidgetPlaceholderView(WidgetState& state, WidgetGeometryState& geometry) : state_(state), geometry_(geometry) {}

    platform::ui::View body();
    // Clicks that reached the pill outside a drag.
    int actionCount() const { return actionCount_; }

private:
    WidgetState& state_;
    WidgetGeometryState& geometry_;
    int actionCount_ = 0;
};

}  // namespace Scribora
