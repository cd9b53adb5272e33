#pragma once

// Points and rectangles that carry the coordinate system they are measured
// in. A system is an origin in the platform's global space (the bottom-left
// corner of the primary screen, y growing upwards) and the direction in which
// its y axis grows. Screens have two: top-down from their top-left corner (as
// accessibility reports positions) and bottom-up from their bottom-left corner
// (as windows are placed).

#include "platform/ui/Geometry.hpp"

#include <ostream>
#include <string>

namespace CoordinateSystem {

enum class YDirection { topDown, bottomUp };

struct CoordinateSystem {
    // Where the system's (0, 0) lies in global space.
    platform::ui::Point origin;
    YDirection yDirection = YDirection::bottomUp;

    // The platform's own space.
    static CoordinateSystem global() { return {}; }

    // A point of this system in global space, and back.
    platform::ui::Point toGlobal(platform::ui::Point point) const;
    platform::ui::Point fromGlobal(platform::ui::Point point) const;

    friend bool operator==(const CoordinateSystem&, const CoordinateSystem&) = default;
};

struct CSMPoint {
    platform::ui::Point point;
    CoordinateSystem coordinateSystem;

    double x() const { return point.x; }
    double y() const { return point.y; }
    CSMPoint converted(const CoordinateSystem& to) const;

    friend bool operator==(const CSMPoint&, const CSMPoint&) = default;
};

// A rectangle keeps its area in every system: its origin is the corner with
// the smallest coordinates of its own system, so between systems of opposite
// directions the origin moves to the other horizontal edge.
struct CSMRect {
    CSMPoint origin;
    platform::ui::Size size;

    CSMRect() = default;
    CSMRect(CSMPoint origin, platform::ui::Size size) : origin(origin), size(size) {}
    CSMRect(const platform::ui::Rect& rect, const CoordinateSystem& system)
        : origin{rect.origin(), system}, size(rect.size()) {}

    const CoordinateSystem& coordinateSystem() const { return origin.coordinateSystem; }
    // The plain rectangle, in the numbers of its own system.
    platform::ui::Rect rect() const { return platform::ui::Rect::of(origin.point, size); }
    CSMRect converted(const CoordinateSystem& to) const;

    friend bool operator==(const CSMRect&, const CSMRect&) = default;
};

std::string description(YDirection direction);
std::ostream& operator<<(std::ostream& stream, const CoordinateSystem& system);
std::ostream& operator<<(std::ostream& stream, const CSMPoint& point);
std::ostream& operator<<(std::ostream& stream, const CSMRect& rect);

}  // namespace CoordinateSystem
