#pragma once

// Geometry between the accessibility coordinates of other applications'
// elements (origin at the top left of the primary screen, y downwards) and the
// window system's screen coordinates (origin bottom left, y upwards).

#include "platform/accessibility/AXValue.hpp"
#include "platform/appkit/Screen.hpp"

#include <optional>
#include <vector>

namespace Scribora {

// The left edge of the leftmost and the bottom of the lowest rectangle, in
// accessibility coordinates; rectangles without width or height do not count.
std::optional<platform::accessibility::Point> bottomLeftPoint(const std::vector<platform::accessibility::Rect>& rects);

// Between the two coordinate systems, either way, by the height of the primary
// screen: applied twice it gives the rectangle back. Without any screen the
// rectangle only moves up by its height.
platform::ui::Rect flipToScreenCoordinates(const platform::ui::Rect& rect);
platform::ui::Rect flipToScreenCoordinates(const platform::accessibility::Rect& rect);

// The first screen whose frame holds the pointer.
std::optional<platform::appkit::Screen> screenUnderMouse();

}  // namespace Scribora
