/*
 * Formats points, sizes and rectangles as short texts, all through one helper that rounds to a
 * single decimal.
 */
#include "Scribora/settings-store/GeometryDescriptions.hpp"

#include <algorithm>
#include <cstdio>

namespace Scribora {

namespace {

std::string oneDecimal(double value) {
    char buffer[64];
    // 12.34 becomes "12.3". A text too long for the buffer is cut short and still terminated.
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string pair(double a, double b) { return "(" + oneDecimal(a) + ", " + oneDecimal(b) + ")"; }

// U+2194 with the text-presentation selector U+FE0E, so it never renders as emoji.
constexpr const char* kArrow = " \u2194\uFE0E ";

}  // namespace

std::string description(const platform::ui::Point& point) { return pair(point.x, point.y); }

std::string description(const platform::ui::Size& size) { return pair(size.width, size.height); }

std::string shortDescription(const platform::ui::Rect& rect) {
    // A negative width puts the origin on the right: x 110 with width -100 shows X from 10.0 to
    // 110.0, while the size still reads -100.0.
    const double minX = std::min(rect.x, rect.x + rect.width);
    const double maxX = std::max(rect.x, rect.x + rect.width);
    const double minY = std::min(rect.y, rect.y + rect.height);
    const double maxY = std::max(rect.y, rect.y + rect.height);
    return "(X: " + oneDecimal(minX) + kArrow + oneDecimal(maxX) + " Y: " + oneDecimal(minY) + kArrow +
           oneDecimal(maxY) + " S: " + oneDecimal(rect.width) + "\u00D7" + oneDecimal(rect.height) + ")";
}

}  // namespace Scribora
