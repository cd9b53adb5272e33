/*
 * Converts points and rectangles between coordinate systems by way of global space: the source
 * system maps its numbers out, then the target system maps them in. A rectangle converts through a
 * single corner and keeps its size. The stream operators print a value together with its system.
 */
#include "coordinate-system/CoordinateSystem.hpp"

namespace CoordinateSystem {

using platform::ui::Point;

Point CoordinateSystem::toGlobal(Point point) const {
    // A top-down system whose origin is at global y 900 puts its y 50 at 850.
    const double y = yDirection == YDirection::bottomUp ? origin.y + point.y : origin.y - point.y;
    return {origin.x + point.x, y};
}

Point CoordinateSystem::fromGlobal(Point point) const {
    // Undoes toGlobal: with a top-down origin at 900, global 850 gives 50 again.
    const double y = yDirection == YDirection::bottomUp ? point.y - origin.y : origin.y - point.y;
    return {point.x - origin.x, y};
}

CSMPoint CSMPoint::converted(const CoordinateSystem& to) const {
    return {to.fromGlobal(coordinateSystem.toGlobal(point)), to};
}

CSMRect CSMRect::converted(const CoordinateSystem& to) const {
    // With equal directions the smallest corner stays the smallest, so the origin converts
    // directly.
    if (coordinateSystem().yDirection == to.yDirection) return {origin.converted(to), size};
    // The far horizontal edge in this system is the near one in the other.
    const CSMPoint farCorner{{origin.point.x, origin.point.y + size.height}, coordinateSystem()};
    // Top-down y 20 and height 50 reach 70, which is global 830 under an origin at 900.
    return {farCorner.converted(to), size};
}

std::string description(YDirection direction) {
    return direction == YDirection::topDown ? "topDown" : "bottomUp";
}

std::ostream& operator<<(std::ostream& stream, const CoordinateSystem& system) {
    return stream << "(" << system.origin.x << ", " << system.origin.y << " " << description(system.yDirection) << ")";
}

std::ostream& operator<<(std::ostream& stream, const CSMPoint& point) {
    return stream << "(" << point.point.x << ", " << point.point.y << ") in " << point.coordinateSystem;
}

std::ostream& operator<<(std::ostream& stream, const CSMRect& rect) {
    return stream << "{" << rect.origin.point.x << ", " << rect.origin.point.y << ", " << rect.size.width << " x "
                  << rect.size.height << "} in " << rect.coordinateSystem();
}

}  // namespace CoordinateSystem
