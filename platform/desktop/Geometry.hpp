#pragma once

// Screen geometry of the simulated desktop, in global screen coordinates:
// origin at the top-left corner of the main display, y growing downwards.

#include <algorithm>
#include <ostream>

namespace platform::desktop {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double width() const { return size.width; }
    double height() const { return size.height; }

    // The smallest rectangle holding both.
    Rect united(const Rect& other) const {
        const double left = std::min(minX(), other.minX());
        const double top = std::min(minY(), other.minY());
        const double right = std::max(maxX(), other.maxX());
        const double bottom = std::max(maxY(), other.maxY());
        return Rect(left, top, right - left, bottom - top);
    }
    // Whether the two share an area; touching edges do not count.
    bool intersects(const Rect& other) const {
        return std::max(minX(), other.minX()) < std::min(maxX(), other.maxX()) &&
               std::max(minY(), other.minY()) < std::min(maxY(), other.maxY());
    }
    Rect offsetBy(double dx, double dy) const { return Rect(origin.x + dx, origin.y + dy, size.width, size.height); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& stream, const Rect& rect) {
    return stream << "{{" << rect.minX() << ", " << rect.minY() << "}, {" << rect.width() << ", " << rect.height() << "}}";
}

}  // namespace platform::desktop
