#pragma once

#include "platform/ui/Shape.hpp"

#include <optional>

namespace Scribora {

// A rectangle with a circular arc of its own radius at each corner; an absent
// radius is a square corner.
struct CustomRoundedRectangle {
    std::optional<double> topLeft;
    std::optional<double> topRight;
    std::optional<double> bottomLeft;
    std::optional<double> bottomRight;

    platform::ui::Path path(platform::ui::Rect rect) const;
    platform::ui::Shape shape() const;
};

}  // namespace Scribora
