#pragma once

#include "platform/ui/Shape.hpp"

#include <optional>

namespace Scribora {

// A rectangle with a circular arc of its own radius at each corner; an absent
// radius counts as 0, a square corner. Radii are used as given, not clamped
// to the rectangle, and a change of radius is not animated.
struct CustomRoundedRectangle {
    std::optional<double> topLeft;
    std::optional<double> topRight;
    std::optional<double> bottomLeft;
    std::optional<double> bottomRight;

    platform::ui::Path path(platform::ui::Rect rect) const;
    // For fills, strokes, clips and backgrounds.
    platform::ui::Shape shape() const;
};

}  // namespace Scribora
