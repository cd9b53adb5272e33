#include "Scribora/focus-tracking/ScreenGeometry.hpp"

#include "platform/appkit/Event.hpp"

#include <algorithm>

namespace Scribora {

using platform::accessibility::Point;
using AXRect = platform::accessibility::Rect;

std::optional<Point> bottomLeftPoint(const std::vector<AXRect>& rects) {
    std::vector<AXRect> drawn;
    std::copy_if(rects.begin(), rects.end(), std::back_inserter(drawn),
                 [](const AXRect& rect) { return rect.width() != 0 && rect.height() != 0; });
    if (drawn.empty()) return std::nullopt;
    // min_element and max_element keep the first of equals.
    const auto leftmost =
        std::min_element(drawn.begin(), drawn.end(), [](const AXRect& a, const AXRect& b) { return a.minX() < b.minX(); });
    const auto lowest =
        std::max_element(drawn.begin(), drawn.end(), [](const AXRect& a, const AXRect& b) { return a.maxY() < b.maxY(); });
    return Point{leftmost->minX(), lowest->maxY()};
}

platform::ui::Rect flipToScreenCoordinates(const platform::ui::Rect& rect) {
    const auto screens = platform::appkit::Screen::screens();
    if (screens.empty()) return {rect.x, rect.y - rect.height, rect.width, rect.height};
    return {rect.x, screens.front().frame.height - rect.y - rect.height, rect.width, rect.height};
}

platform::ui::Rect flipToScreenCoordinates(const AXRect& rect) {
    return flipToScreenCoordinates(platform::ui::Rect{rect.minX(), rect.minY(), rect.width(), rect.height()});
}

std::optional<platform::appkit::Screen> screenUnderMouse() {
    const auto pointer = platform::appkit::Event::mouseLocation();
    for (const auto& screen : platform::appkit::Screen::screens()) {
        if (screen.frame.contains(pointer)) return screen;
    }
    return std::nullopt;
}

}  // namespace Scribora
