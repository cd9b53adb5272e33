/*
 * Plain value types for layout: points, sizes, rectangles, insets, edge sets, alignments and
 * angles. They hold no shared state and compare member by member. A layout pass offers a child a
 * ProposedSize, gets a Size back and joins it with an origin into a Rect. Alignment and UnitPoint
 * both default to the centre, which is why their center() is an empty initializer.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::ui {

// Lengths are points; y grows downwards.
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    static Rect of(Point origin, Size size) { return {origin.x, origin.y, size.width, size.height}; }
    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    Point origin() const { return {x, y}; }
    Point center() const { return {midX(), midY()}; }
    Size size() const { return {width, height}; }
    // The right and bottom edges do not belong to the rectangle, so of two that touch only one
    // holds a point on the shared edge: with x 0 and width 10, x = 10 is outside.
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    // A negative width or height, as too large an inset leaves behind, counts as empty too.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    // The inset applies on both sides, so the size shrinks by twice the amount: a width of 10
    // inset by 3 gives 4, and inset by 6 gives -2, which is not clamped. Negative values grow the
    // rectangle.
    Rect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    // Empty rectangles are not skipped: a zero rectangle at the origin joined with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}. Start a running union from a real member, not from a default Rect.
    Rect unionWith(const Rect& o) const {
        double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(maxX(), o.maxX()) - x0, std::max(maxY(), o.maxY()) - y0};
    }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, leading = 0, bottom = 0, trailing = 0;
    static EdgeInsets all(double v) { return {v, v, v, v}; }
    bool operator==(const EdgeInsets&) const = default;
};

// A set of edges, combinable with |.
enum class Edges : unsigned {
    // One bit per edge, so that sets combine with | and 15 is the sum of the four.
    top = 1, leading = 2, bottom = 4, trailing = 8,
    horizontal = leading | trailing, vertical = top | bottom, all = 15,
};
inline Edges operator|(Edges a, Edges b) { return Edges(unsigned(a) | unsigned(b)); }
// True when the whole of e is in the set: vertical (5) contains top (1), but top does not contain
// vertical.
inline bool contains(Edges set, Edges e) { return (unsigned(set) & unsigned(e)) == unsigned(e); }

// One edge of a rectangle (a popover's arrow, say).
enum class Edge { top, leading, bottom, trailing };

enum class Axis { horizontal, vertical };
// Scroll directions.
enum class Axes : unsigned { horizontal = 1, vertical = 2, both = 3 };

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;
    bool operator==(const Alignment&) const = default;

    static constexpr Alignment center() { return {}; }
    static constexpr Alignment leading() { return {HorizontalAlignment::leading, VerticalAlignment::center}; }
    static constexpr Alignment trailing() { return {HorizontalAlignment::trailing, VerticalAlignment::center}; }
    static constexpr Alignment top() { return {HorizontalAlignment::center, VerticalAlignment::top}; }
    static constexpr Alignment bottom() { return {HorizontalAlignment::center, VerticalAlignment::bottom}; }
    static constexpr Alignment topLeading() { return {HorizontalAlignment::leading, VerticalAlignment::top}; }
    static constexpr Alignment topTrailing() { return {HorizontalAlignment::trailing, VerticalAlignment::top}; }
    static constexpr Alignment bottomLeading() { return {HorizontalAlignment::leading, VerticalAlignment::bottom}; }
    static constexpr Alignment bottomTrailing() { return {HorizontalAlignment::trailing, VerticalAlignment::bottom}; }
};

// A point relative to a rectangle: (0,0) top-leading, (1,1) bottom-trailing.
struct UnitPoint {
    double x = 0.5, y = 0.5;
    static constexpr UnitPoint center() { return {}; }
    static constexpr UnitPoint topLeading() { return {0, 0}; }
    static constexpr UnitPoint top() { return {0.5, 0}; }
    static constexpr UnitPoint bottom() { return {0.5, 1}; }
    static constexpr UnitPoint leading() { return {0, 0.5}; }
    static constexpr UnitPoint trailing() { return {1, 0.5}; }
    bool operator==(const UnitPoint&) const = default;
};

struct Angle {
    double radians = 0;
    // 180 degrees give pi radians; since y grows downwards, a positive angle turns clockwise on
    // screen under the usual rotation formula.
    static Angle degrees(double d) { return {d * M_PI / 180.0}; }
    double degreesValue() const { return radians * 180.0 / M_PI; }
    bool operator==(const Angle&) const = default;
};

// What a parent offers a child. A missing dimension asks for the child's ideal
// size; kInfinity asks for its largest.
struct ProposedSize {
    // The dimensions are independent: a fixed width with a missing height asks how tall the child
    // wants to be at that width. Zero is a real offer and differs from a missing one.
    std::optional<double> width, height;
    static ProposedSize unspecified() { return {}; }
    static ProposedSize infinity() { return {kInfinity, kInfinity}; }
    static ProposedSize zero() { return {0.0, 0.0}; }
    static ProposedSize of(Size s) { return {s.width, s.height}; }
    bool operator==(const ProposedSize&) const = default;
};

}  // namespace platform::ui
