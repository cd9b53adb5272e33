#pragma once

// What the snapping window draws: the four snap points around the editor
// (the target one in the widget's own size, the others as small dots), shown
// while the widget is dragged, and the debug outline of the window's area.
// Inside the window, coordinates start at its upper-left corner, y downwards.

#include "platform/ui/View.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace Scribora {

class WidgetSnappingController;

struct WidgetSnapPointView {
    platform::ui::Color backgroundColor;
    platform::ui::Color borderColor;
    double borderWidth = 1;
    bool isSnapTarget = false;
    platform::ui::Size widgetSize;

    // The size the point takes: the widget's outline for the target.
    platform::ui::Size size() const { return isSnapTarget ? widgetSize : platform::ui::Size{8, 8}; }
    platform::ui::View body() const;
};

struct WidgetSnappingView {
    // The target when the overlay was drawn.
    std::int64_t snapTargetIndex = 3;
    WidgetSnappingController& snappingController;

    // The points' centres in the snapping window's view coordinates.
    static constexpr double kPointShiftX = 24;
    std::array<platform::ui::Point, 4> pointCenters() const;
    platform::ui::View body() const;
};

struct WidgetEditorOverlayView {
    WidgetSnappingController& snappingController;

    platform::ui::View body() const;
};

// Each point's identifier: "WidgetSnapPoint-0" to "WidgetSnapPoint-3".
std::string snapPointIdentifier(std::size_t index);

}  // namespace Scribora
