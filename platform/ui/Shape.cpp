/*
 * Builds vector outlines and turns shape values into paths for a given rectangle. A Shape pairs a
 * path function with inset and trim settings: the rectangle is inset first, the function runs on
 * the result, and the outline it returns is trimmed last. Outlines are stored as moves, lines,
 * cubic curves and closes, with arcs approximated by curves. Trimming measures length on flattened
 * curves, so an outline that is cut comes back as moves and lines only.
 */
#include "platform/ui/Shape.hpp"

#include <cstdio>

namespace platform::ui {
namespace {

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Cubic curve in its weighted form: t = 0 gives p0, t = 1 gives p1, and t = 0.5 weighs the four
// points 1/8, 3/8, 3/8 and 1/8.
Point bezierPoint(Point p0, Point c1, Point c2, Point p1, double t) {
    double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p1.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p1.y};
}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One polyline per subpath, curves flattened finely enough for trimming.
std::vector<std::vector<Point>> flatten(const Path& path) {
    std::vector<std::vector<Point>> polylines;
    Point current{}, start{};
    for (const auto& e : path.elements()) {
        switch (e.type) {
        case Path::Element::Type::move:
            polylines.push_back({e.points[0]});
            current = start = e.points[0];
            break;
        case Path::Element::Type::line:
            if (polylines.empty()) polylines.push_back({current});
            polylines.back().push_back(e.points[0]);
            current = e.points[0];
            break;
        case Path::Element::Type::curve:
            if (polylines.empty()) polylines.push_back({current});
            // Starts at 1 because the current point already ends the polyline. Each curve becomes
            // 24 chords, so a circle of four curves becomes 96.
            for (int i = 1; i <= 24; ++i)
                polylines.back().push_back(bezierPoint(current, e.points[0], e.points[1], e.points[2], i / 24.0));
            current = e.points[2];
            break;
        case Path::Element::Type::close:
            // The closing edge is added as a real segment so that it counts towards the length: a
            // rectangle gives five points and four sides.
            if (!polylines.empty()) polylines.back().push_back(start);
            current = start;
            break;
        }
    }
    return polylines;
}

// Continuous ("squircle") corner, as factors of the radius measured back along
// the incoming edge (u) and forward along the outgoing edge (v).
struct CornerPoint {
    double u, v;
};
// Length of edge that a smoothed corner takes up, in radii: a radius of 10 uses about 15.3 points
// of both edges.
constexpr double kContinuousSpan = 1.52866483;

// Here in and out are unit directions of travel before and after the corner. For the top-trailing
// corner, in is {1, 0} and out is {0, 1}, so u moves left along the top edge and v moves down the
// side. The second half mirrors the first with u and v swapped. A zero radius collapses all points
// onto the corner, leaving it square.
void addContinuousCorner(Path& path, Point corner, Point in, Point out, double r, bool first) {
    auto at = [&](CornerPoint p) { return Point{corner.x - p.u * r * in.x + p.v * r * out.x, corner.y - p.u * r * in.y + p.v * r * out.y}; };
    // Only the first corner starts the subpath; the others are reached by a line, which draws the
    // straight edge between corners.
    if (first)
        path.moveTo(at({kContinuousSpan, 0}));
    else
        path.lineTo(at({kContinuousSpan, 0}));
    path.curveTo(at({1.08849296, 0}), at({0.86840694, 0}), at({0.66993427, 0.06549600}));
    path.lineTo(at({0.63149399, 0.07491100}));
    path.curveTo(at({0.37282392, 0.16905100}), at({0.16905100, 0.37282392}), at({0.07491100, 0.63149399}));
    path.lineTo(at({0.06549600, 0.66993427}));
    path.curveTo(at({0, 0.86840694}), at({0, 1.08849296}), at({0, kContinuousSpan}));
}

Path roundedRectPath(Rect r, CornerRadii radii, RoundedCornerStyle style) {
    Path path;
    // Kept at zero or above because std::clamp is undefined when its upper bound is below its
    // lower one, as a rectangle with a negative side would make it.
    double limit = std::max(0.0, std::min(r.width, r.height) / 2);
    auto clamp = [&](double v) { return std::clamp(v, 0.0, limit); };
    double tl = clamp(radii.topLeading), tr = clamp(radii.topTrailing);
    double bl = clamp(radii.bottomLeading), br = clamp(radii.bottomTrailing);
    if (style == RoundedCornerStyle::continuous) {
        // Two corners share each edge, so each may use half of it, and a smoothed corner needs
        // kContinuousSpan radii. A 48 point square has a limit of 24 and allows radii up to about
        // 15.7. One corner above that turns all four circular.
        double span = limit / kContinuousSpan;
        bool fits = tl <= span && tr <= span && bl <= span && br <= span;
        if (fits) {
            // Clockwise from the top-leading corner's end on the top edge.
            addContinuousCorner(path, {r.maxX(), r.minY()}, {1, 0}, {0, 1}, tr, true);
            addContinuousCorner(path, {r.maxX(), r.maxY()}, {0, 1}, {-1, 0}, br, false);
            addContinuousCorner(path, {r.minX(), r.maxY()}, {-1, 0}, {0, -1}, bl, false);
            addContinuousCorner(path, {r.minX(), r.minY()}, {0, -1}, {1, 0}, tl, false);
            path.close();
            return path;
        }
        // Too round for smoothing: fall back to circular corners.
    }
    // Each line ends where the next arc begins, so the joining line that addArc adds has no
    // length. With y pointing down, -90 degrees is the top of a circle, and the last arc ends back
    // at this point.
    path.moveTo({r.minX() + tl, r.minY()});
    path.lineTo({r.maxX() - tr, r.minY()});
    path.addArc({r.maxX() - tr, r.minY() + tr}, tr, Angle::degrees(-90), Angle::degrees(0), false);
    path.lineTo({r.maxX(), r.maxY() - br});
    path.addArc({r.maxX() - br, r.maxY() - br}, br, Angle::degrees(0), Angle::degrees(90), false);
    path.lineTo({r.minX() + bl, r.maxY()});
    path.addArc({r.minX() + bl, r.maxY() - bl}, bl, Angle::degrees(90), Angle::degrees(180), false);
    path.lineTo({r.minX(), r.minY() + tl});
    path.addArc({r.minX() + tl, r.minY() + tl}, tl, Angle::degrees(180), Angle::degrees(270), false);
    path.close();
    return path;
}

}  // namespace

void Path::moveTo(Point p) { elements_.push_back({Element::Type::move, {p, {}, {}}}); }
void Path::lineTo(Point p) {
    // Together with the checks in curveTo, close and addArc, this keeps a move as the first
    // element of every path that isn't empty; bounds relies on it.
    if (elements_.empty()) return moveTo(p);
    elements_.push_back({Element::Type::line, {p, {}, {}}});
}
void Path::curveTo(Point c1, Point c2, Point end) {
    // With no current point to start from, the curve begins at its own first control point.
    if (elements_.empty()) moveTo(c1);
    elements_.push_back({Element::Type::curve, {c1, c2, end}});
}
void Path::close() {
    if (!elements_.empty()) elements_.push_back({Element::Type::close, {}});
}

void Path::addArc(Point center, double radius, Angle start, Angle end, bool clockwise) {
    double a0 = start.radians, a1 = end.radians;
    // Growing angles unless clockwise is asked for; sweep at most one turn.
    double sweep = a1 - a0;
    if (!clockwise) {
        while (sweep < 0) sweep += 2 * M_PI;
    } else {
        while (sweep > 0) sweep -= 2 * M_PI;
    }
    // The loops can lose a whole turn: from 0 to 360 degrees with clockwise set, the sweep has
    // just become 0. Ranges of a turn or more are therefore set to exactly one turn in the
    // direction asked for.
    if (std::abs(a1 - a0) >= 2 * M_PI) sweep = clockwise ? -2 * M_PI : 2 * M_PI;
    Point first{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
    // On a path already begun, the arc is joined to the current point by a straight line instead
    // of starting a new subpath.
    if (elements_.empty())
        moveTo(first);
    else
        lineTo(first);
    // One curve covers at most a quarter turn: 180 degrees takes two, 200 degrees takes three. The
    // small subtraction stops a rounding error just above a whole number from adding another
    // curve, and a zero sweep still gets one.
    int segments = std::max(1, int(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9)));
    double step = sweep / segments;
    // Distance of the control points from the ends along the tangents, in radii: about 0.5523 for
    // a quarter turn. A negative step makes it negative, which turns the controls to face the
    // direction of travel.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = a0;
    for (int i = 0; i < segments; ++i) {
        double b = a + step;
        Point p0{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        Point p1{center.x + radius * std::cos(b), center.y + radius * std::sin(b)};
        Point c1{p0.x - k * radius * std::sin(a), p0.y + k * radius * std::cos(a)};
        Point c2{p1.x + k * radius * std::sin(b), p1.y - k * radius * std::cos(b)};
        elements_.push_back({Element::Type::curve, {c1, c2, p1}});
        a = b;
    }
}

void Path::addRect(Rect r) {
    // The starting corner and direction decide what a trim keeps: the first half of a 100 by 50
    // rectangle is its top edge and trailing side.
    moveTo({r.minX(), r.minY()});
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}

void Path::addEllipse(Rect r) {
    // A circle's arc scaled to the rectangle, starting at the trailing middle.
    Path unit;
    // Built apart from this path because addArc would join the ellipse to an outline already
    // begun; the mapped move below starts a new subpath instead. Scaling the control points scales
    // the curves exactly.
    unit.addArc({0, 0}, 1, Angle{0}, Angle::degrees(360), false);
    bool first = true;
    auto map = [&](Point p) { return Point{r.midX() + p.x * r.width / 2, r.midY() + p.y * r.height / 2}; };
    for (const auto& e : unit.elements()) {
        if (e.type == Element::Type::move) {
            if (first) moveTo(map(e.points[0]));
            first = false;
        } else if (e.type == Element::Type::curve) {
            curveTo(map(e.points[0]), map(e.points[1]), map(e.points[2]));
        }
    }
    close();
}

Path Path::trimmed(double from, double to) const {
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    if (from <= 0 && to >= 1) return *this;
    Path out;
    // A reversed or empty range gives an empty path; it doesn't wrap around the start of the
    // outline.
    if (to <= from) return out;
    auto polylines = flatten(*this);
    double total = 0;
    for (const auto& line : polylines)
        for (std::size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
    if (total <= 0) return out;
    // Fractions apply to the length of all subpaths together. With a total of 200, the range 0.25
    // to 0.75 runs from 50 to 150, and a segment covering 40 to 80 is drawn from a quarter of its
    // way, (50 - 40) / 40.
    double start = from * total, end = to * total, walked = 0;
    for (const auto& line : polylines) {
        // Reset for each subpath, so that its first kept piece begins with a move and no line
        // bridges the gap between subpaths.
        bool drawing = false;
        for (std::size_t i = 1; i < line.size(); ++i) {
            double len = distance(line[i - 1], line[i]);
            double s0 = walked, s1 = walked + len;
            walked = s1;
            // The distance walked has already been advanced, so skipped segments still count.
            // Skipping those without length also avoids dividing by zero below.
            if (s1 < start || s0 > end || len <= 0) continue;
            Point a = lerp(line[i - 1], line[i], std::max(0.0, (start - s0) / len));
            Point b = lerp(line[i - 1], line[i], std::min(1.0, (end - s0) / len));
            if (!drawing) {
                out.moveTo(a);
                drawing = true;
            }
            out.lineTo(b);
        }
    }
    return out;
}

Rect Path::bounds() const {
    if (elements_.empty()) return {};
    double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
    for (const auto& e : elements_) {
        // Control points are included, so the box always holds the curve but can be larger than
        // it. A close has no points of its own.
        int count = e.type == Element::Type::curve ? 3 : (e.type == Element::Type::close ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            x0 = std::min(x0, e.points[i].x);
            y0 = std::min(y0, e.points[i].y);
            x1 = std::max(x1, e.points[i].x);
            y1 = std::max(y1, e.points[i].y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Shape::Shape() : Shape(rectangle()) {}

Shape Shape::rectangle() {
    return custom("Rectangle", [](Rect r) {
        Path p;
        p.addRect(r);
        return p;
    });
}

Shape Shape::roundedRectangle(double radius, RoundedCornerStyle style) {
    char name[64];
    std::snprintf(name, sizeof name, "RoundedRectangle(%g%s)", radius,
                  style == RoundedCornerStyle::continuous ? ", continuous" : "");
    return custom(name, [radius, style](Rect r) {
        return roundedRectPath(r, {radius, radius, radius, radius}, style);
    });
}

Shape Shape::unevenRoundedRectangle(CornerRadii radii, RoundedCornerStyle style) {
    char name[96];
    std::snprintf(name, sizeof name, "UnevenRoundedRectangle(%g, %g, %g, %g%s)", radii.topLeading, radii.topTrailing,
                  radii.bottomLeading, radii.bottomTrailing, style == RoundedCornerStyle::continuous ? ", continuous" : "");
    return custom(name, [radii, style](Rect r) { return roundedRectPath(r, radii, style); });
}

Shape Shape::capsule(RoundedCornerStyle style) {
    return custom(style == RoundedCornerStyle::continuous ? "Capsule(continuous)" : "Capsule", [](Rect r) {
        // Half the shorter side is always too round for smoothing, so the circular style is used
        // directly and the requested style shows only in the name.
        double radius = std::min(r.width, r.height) / 2;
        return roundedRectPath(r, {radius, radius, radius, radius}, RoundedCornerStyle::circular);
    });
}

Shape Shape::circle() {
    return custom("Circle", [](Rect r) {
        // The shorter side is the diameter and the circle is centred: in an 80 by 40 rectangle it
        // spans x from 20 to 60.
        double d = std::min(r.width, r.height);
        Path p;
        p.addEllipse({r.midX() - d / 2, r.midY() - d / 2, d, d});
        return p;
    });
}

Shape Shape::ellipse() {
    return custom("Ellipse", [](Rect r) {
        Path p;
        p.addEllipse(r);
        return p;
    });
}

Shape Shape::custom(std::string name, PathFunction path) {
    // Must use the Raw constructor: the default one builds a rectangle through this very function
    // and would recurse without end.
    Shape s{Raw{}};
    s.name_ = std::move(name);
    s.path_ = std::move(path);
    return s;
}

Shape Shape::trim(double from, double to) const {
    Shape s = *this;
    // Replaces an earlier trim instead of cutting it further, whereas insets add up: 2 and then 3
    // give 5.
    s.trimFrom_ = from;
    s.trimTo_ = to;
    return s;
}

Shape Shape::inset(double amount) const {
    Shape s = *this;
    s.inset_ += amount;
    return s;
}

Path Shape::path(Rect rect) const {
    // The inset shrinks the rectangle, not the outline, so a corner radius of 10 stays 10 unless
    // the smaller rectangle clamps it. Trim fractions then refer to the inset outline, whichever
    // setting was made first.
    Rect r = inset_ != 0 ? rect.insetBy(inset_, inset_) : rect;
    Path p = path_ ? path_(r) : Path{};
    if (trimFrom_ > 0 || trimTo_ < 1) return p.trimmed(trimFrom_, trimTo_);
    return p;
}

std::string Shape::description() const {
    std::string text = name_;
    char buffer[64];
    // Tests the same conditions as path, so only settings that take effect are shown, as in
    // "Circle.inset(2).trim(0, 0.5)".
    if (inset_ != 0) {
        std::snprintf(buffer, sizeof buffer, ".inset(%g)", inset_);
        text += buffer;
    }
    if (trimFrom_ > 0 || trimTo_ < 1) {
        std::snprintf(buffer, sizeof buffer, ".trim(%g, %g)", trimFrom_, trimTo_);
        text += buffer;
    }
    return text;
}

}  // namespace platform::ui
