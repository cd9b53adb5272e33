/*
 * Draws the built-in symbols as outlines and holds the callback that finds the application's own
 * images. A symbol name selects a drawing function from a constant table; that function gets a pen
 * wrapping the target box and works in fractions of it, so the outlines come back already placed
 * in the caller's coordinates. The order of the returned outlines matters, because a knockout cuts
 * what was drawn before it. The image callback is one shared value that starts empty, so lookups
 * answer none until one has been set.
 */
#include "platform/ui/Assets.hpp"

#include <map>

namespace platform::ui {
namespace {

// Built on first use and returned by reference, so the setter and the lookup share one object
// whatever order static objects are constructed in. It holds no function at first.
AssetImageResolver& imageResolver() {
    static AssetImageResolver resolver;
    return resolver;
}

// Draws into a unit box mapped onto the target rectangle.
class SymbolPen {
public:
    explicit SymbolPen(Rect box) : box_(box) {}

    // Maps a unit point into the box, each axis by its own side. In a box at (10, 20) measuring 40
    // by 40, (0.5, 0.25) becomes (30, 30).
    Point at(double x, double y) const { return {box_.x + x * box_.width, box_.y + y * box_.height}; }
    // The factor for lengths that have no axis. It is the width alone, so radii and stroke widths
    // look right only in a square box, which is what drawSymbol passes.
    double scale() const { return box_.width; }

    // Moves to the first point and draws lines to the rest. The points are converted here but
    // `width` stays a fraction; the renderer multiplies it by the side, so 0.12 in a box 40 wide
    // strokes 4.8 units.
    SymbolOutline polyline(std::initializer_list<Point> points, double width, bool closed = false) const {
        SymbolOutline o;
        bool first = true;
        for (auto p : points) {
            if (first) o.path.moveTo(at(p.x, p.y));
            else o.path.lineTo(at(p.x, p.y));
            first = false;
        }
        // Closing gives the last corner a line join; ending on the first point again would leave
        // two caps there.
        if (closed) o.path.close();
        o.stroked = true;
        o.strokeWidthFraction = width;
        return o;
    }
    // Reuses the closed polyline and then clears `stroked`, which makes the renderer fill the path
    // and ignore the zero width.
    SymbolOutline filledPolygon(std::initializer_list<Point> points) const {
        SymbolOutline o = polyline(points, 0, true);
        o.stroked = false;
        return o;
    }
    // Without a stroke width the circle is filled. The ellipse is given by its bounding rectangle,
    // hence the centre minus the radius and twice the radius for each side.
    SymbolOutline circle(double cx, double cy, double r, std::optional<double> strokeWidth = std::nullopt) const {
        SymbolOutline o;
        o.path.addEllipse({box_.x + (cx - r) * box_.width, box_.y + (cy - r) * box_.height, 2 * r * box_.width, 2 * r * box_.height});
        o.stroked = strokeWidth.has_value();
        o.strokeWidthFraction = strokeWidth.value_or(0);
        return o;
    }
    // Filled unless a stroke width is given. The corner radius scales by the width, while the
    // rectangle's height scales by the box's height.
    SymbolOutline roundedRect(double x, double y, double w, double h, double r, std::optional<double> strokeWidth = std::nullopt) const {
        SymbolOutline o;
        Rect rect{box_.x + x * box_.width, box_.y + y * box_.height, w * box_.width, h * box_.height};
        o.path = Shape::roundedRectangle(r * box_.width).path(rect);
        o.stroked = strokeWidth.has_value();
        o.strokeWidthFraction = strokeWidth.value_or(0);
        return o;
    }
    // Angles are in degrees and the radius scales by the box's width. Arcs made here are stroked.
    SymbolOutline arc(double cx, double cy, double r, double fromDeg, double toDeg, double width) const {
        SymbolOutline o;
        o.path.addArc(at(cx, cy), r * box_.width, Angle::degrees(fromDeg), Angle::degrees(toDeg), false);
        o.stroked = true;
        o.strokeWidthFraction = width;
        return o;
    }
    // Marks a copy of the outline as a cutter. It must follow the outlines it cuts in the returned
    // vector, since it has no effect on later ones.
    static SymbolOutline knockout(SymbolOutline o) {
        o.knockout = true;
        return o;
    }

private:
    Rect box_;
};

using SymbolDrawing = std::vector<SymbolOutline> (*)(const SymbolPen&);

// Eight corners alternate between tips at distance r on the axes and waists at (k, k) on the
// diagonals. For r = 0.36, k is 0.1008, which gives the narrow arms.
SymbolOutline star(const SymbolPen& pen, double cx, double cy, double r) {
    // A four-pointed sparkle.
    double k = r * 0.28;
    return pen.filledPolygon({{cx, cy - r}, {cx + k, cy - k}, {cx + r, cy}, {cx + k, cy + k},
                              {cx, cy + r}, {cx - k, cy + k}, {cx - r, cy}, {cx - k, cy - k}});
}

// Built once, on the first call, then read only. The lambdas capture nothing, so they convert to
// plain function pointers. A new symbol needs a key of its own: the map keeps just one entry per
// name.
const std::map<std::string, SymbolDrawing>& symbols() {
    static const std::map<std::string, SymbolDrawing> table = {
        {"checkmark", [](const SymbolPen& p) { return std::vector{p.polyline({{0.18, 0.52}, {0.42, 0.76}, {0.84, 0.26}}, 0.12)}; }},
        {"checkmark.circle.fill", [](const SymbolPen& p) {
             return std::vector{p.circle(0.5, 0.5, 0.46), SymbolPen::knockout(p.polyline({{0.28, 0.52}, {0.44, 0.68}, {0.72, 0.36}}, 0.1))};
         }},
        {"checkmark.circle", [](const SymbolPen& p) {
             // The stroke straddles its radius: 0.42 plus half of 0.08 reaches 0.46, the radius of
             // the filled variant, so both have the same outer size.
             return std::vector{p.circle(0.5, 0.5, 0.42, 0.08), p.polyline({{0.3, 0.52}, {0.44, 0.66}, {0.7, 0.38}}, 0.08)};
         }},
        {"xmark", [](const SymbolPen& p) {
             return std::vector{p.polyline({{0.22, 0.22}, {0.78, 0.78}}, 0.11), p.polyline({{0.78, 0.22}, {0.22, 0.78}}, 0.11)};
         }},
        {"xmark.circle.fill", [](const SymbolPen& p) {
             return std::vector{p.circle(0.5, 0.5, 0.46), SymbolPen::knockout(p.polyline({{0.34, 0.34}, {0.66, 0.66}}, 0.09)),
                                SymbolPen::knockout(p.polyline({{0.66, 0.34}, {0.34, 0.66}}, 0.09))};
         }},
        {"plus", [](const SymbolPen& p) {
             return std::vector{p.polyline({{0.5, 0.16}, {0.5, 0.84}}, 0.11), p.polyline({{0.16, 0.5}, {0.84, 0.5}}, 0.11)};
         }},
        {"minus", [](const SymbolPen& p) { return std::vector{p.polyline({{0.16, 0.5}, {0.84, 0.5}}, 0.11)}; }},
        {"chevron.right", [](const SymbolPen& p) { return std::vector{p.polyline({{0.36, 0.16}, {0.68, 0.5}, {0.36, 0.84}}, 0.12)}; }},
        {"chevron.left", [](const SymbolPen& p) { return std::vector{p.polyline({{0.64, 0.16}, {0.32, 0.5}, {0.64, 0.84}}, 0.12)}; }},
        {"chevron.down", [](const SymbolPen& p) { return std::vector{p.polyline({{0.16, 0.36}, {0.5, 0.68}, {0.84, 0.36}}, 0.12)}; }},
        {"chevron.up", [](const SymbolPen& p) { return std::vector{p.polyline({{0.16, 0.64}, {0.5, 0.32}, {0.84, 0.64}}, 0.12)}; }},
        {"circle", [](const SymbolPen& p) { return std::vector{p.circle(0.5, 0.5, 0.42, 0.08)}; }},
        {"circle.fill", [](const SymbolPen& p) { return std::vector{p.circle(0.5, 0.5, 0.46)}; }},
        {"ellipsis", [](const SymbolPen& p) {
             return std::vector{p.circle(0.2, 0.5, 0.08), p.circle(0.5, 0.5, 0.08), p.circle(0.8, 0.5, 0.08)};
         }},
        {"gearshape", [](const SymbolPen& p) {
             std::vector<SymbolOutline> v{p.circle(0.5, 0.5, 0.3, 0.1), p.circle(0.5, 0.5, 0.1, 0.08)};
             // Eight teeth, 45 degrees apart. The ring's outer edge is 0.3 + 0.05 = 0.35 and the
             // teeth start at 0.34, so they overlap it and leave no gap.
             for (int i = 0; i < 8; ++i) {
                 double a = i * M_PI / 4;
                 v.push_back(p.polyline({{0.5 + 0.34 * std::cos(a), 0.5 + 0.34 * std::sin(a)},
                                         {0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a)}}, 0.12));
             }
             return v;
         }},
        {"bubble.right.fill", [](const SymbolPen& p) {
             // The tail's upper corners lie inside the bubble, which ends at y = 0.74, so the two
             // filled shapes merge into one.
             return std::vector{p.roundedRect(0.08, 0.14, 0.84, 0.6, 0.22), p.filledPolygon({{0.62, 0.7}, {0.86, 0.9}, {0.8, 0.62}})};
         }},
        {"exclamationmark.triangle.fill", [](const SymbolPen& p) {
             // The cut bar ends at 0.6 plus a round cap of 0.045, and the dot starts at 0.685, so
             // a sliver of the triangle stays between them.
             return std::vector{p.filledPolygon({{0.5, 0.08}, {0.95, 0.88}, {0.05, 0.88}}),
                                SymbolPen::knockout(p.polyline({{0.5, 0.36}, {0.5, 0.6}}, 0.09)),
                                SymbolPen::knockout(p.circle(0.5, 0.74, 0.055))};
         }},
        {"info.circle", [](const SymbolPen& p) {
             return std::vector{p.circle(0.5, 0.5, 0.42, 0.08), p.polyline({{0.5, 0.45}, {0.5, 0.72}}, 0.09), p.circle(0.5, 0.31, 0.055)};
         }},
        {"pause.fill", [](const SymbolPen& p) {
             return std::vector{p.roundedRect(0.22, 0.16, 0.2, 0.68, 0.04), p.roundedRect(0.58, 0.16, 0.2, 0.68, 0.04)};
         }},
        {"pause.circle", [](const SymbolPen& p) {
             return std::vector{p.circle(0.5, 0.5, 0.42, 0.08), p.polyline({{0.41, 0.34}, {0.41, 0.66}}, 0.09),
                                p.polyline({{0.59, 0.34}, {0.59, 0.66}}, 0.09)};
         }},
        {"play.fill", [](const SymbolPen& p) { return std::vector{p.filledPolygon({{0.26, 0.14}, {0.84, 0.5}, {0.26, 0.86}})}; }},
        {"sparkles", [](const SymbolPen& p) {
             return std::vector{star(p, 0.42, 0.56, 0.36), star(p, 0.78, 0.22, 0.18), star(p, 0.8, 0.8, 0.12)};
         }},
        {"person.crop.circle.fill", [](const SymbolPen& p) {
             // The shoulders are a thick cut arc: radius 0.24 and width 0.14 remove the band from
             // 0.17 to 0.31 around its centre.
             return std::vector{p.circle(0.5, 0.5, 0.46), SymbolPen::knockout(p.circle(0.5, 0.38, 0.15)),
                                SymbolPen::knockout(p.arc(0.5, 0.86, 0.24, 180, 360, 0.14))};
         }},
        {"clock", [](const SymbolPen& p) {
             return std::vector{p.circle(0.5, 0.5, 0.42, 0.08), p.polyline({{0.5, 0.24}, {0.5, 0.5}, {0.68, 0.62}}, 0.08)};
         }},
        {"globe", [](const SymbolPen& p) {
             // Built by hand because circle() takes a single radius. The ellipse runs from y =
             // 0.08 to 0.92 and so meets the ring's centre line at top and bottom.
             SymbolOutline meridian;
             meridian.path.addEllipse({p.at(0.32, 0.08).x, p.at(0.32, 0.08).y, 0.36 * p.scale(), 0.84 * p.scale()});
             meridian.stroked = true;
             meridian.strokeWidthFraction = 0.06;
             return std::vector{p.circle(0.5, 0.5, 0.42, 0.07), meridian, p.polyline({{0.08, 0.5}, {0.92, 0.5}}, 0.06)};
         }},
        {"arrow.clockwise", [](const SymbolPen& p) {
             // The arc's end at -60 degrees is at about (0.66, 0.24), inside the triangle that
             // forms the arrowhead. Moving one means moving the other.
             return std::vector{p.arc(0.5, 0.52, 0.32, -60, 240, 0.09), p.filledPolygon({{0.62, 0.08}, {0.86, 0.26}, {0.58, 0.36}})};
         }},
        {"magnifyingglass", [](const SymbolPen& p) {
             // On the diagonal the lens reaches 0.42 + 0.26 * 0.707 = 0.604, so the handle
             // starting at 0.61 touches its stroke.
             return std::vector{p.circle(0.42, 0.42, 0.26, 0.09), p.polyline({{0.61, 0.61}, {0.86, 0.86}}, 0.12)};
         }},
        {"star.fill", [](const SymbolPen& p) {
             std::vector<Point> pts;
             SymbolOutline o;
             // Ten corners, 36 degrees apart, start at the top and alternate between the radii
             // 0.46 and 0.2. The centre is at 0.54 because the lower tips reach down less than the
             // top one reaches up: the star spans about 0.08 to 0.91.
             for (int i = 0; i < 10; ++i) {
                 double a = -M_PI / 2 + i * M_PI / 5;
                 double r = i % 2 ? 0.2 : 0.46;
                 Point q = p.at(0.5 + r * std::cos(a), 0.54 + r * std::sin(a));
                 if (i == 0) o.path.moveTo(q);
                 else o.path.lineTo(q);
             }
             o.path.close();
             return std::vector{o};
         }},
        {"doc.on.doc", [](const SymbolPen& p) {
             return std::vector{p.roundedRect(0.32, 0.08, 0.52, 0.62, 0.06, 0.07), p.roundedRect(0.14, 0.28, 0.52, 0.62, 0.06, 0.07)};
         }},
        {"power", [](const SymbolPen& p) {
             // The arc's ends, at -50 and 230 degrees, lie 40 degrees either side of straight up,
             // which leaves room for the stem.
             return std::vector{p.arc(0.5, 0.54, 0.34, -50, 230, 0.09), p.polyline({{0.5, 0.1}, {0.5, 0.48}}, 0.09)};
         }},
        {"questionmark.app.dashed", [](const SymbolPen& p) {
             auto frame = p.roundedRect(0.1, 0.1, 0.8, 0.8, 0.18, 0.06);
             // Written as 360 + 60 so that the end angle stays above the start, a span of 240
             // degrees.
             return std::vector{frame, p.arc(0.5, 0.4, 0.14, 180, 360 + 60, 0.08), p.circle(0.5, 0.72, 0.05)};
         }},
        {"arrow.left", [](const SymbolPen& p) {
             return std::vector{p.polyline({{0.86, 0.5}, {0.16, 0.5}}, 0.1), p.polyline({{0.44, 0.22}, {0.16, 0.5}, {0.44, 0.78}}, 0.1)};
         }},
        {"arrow.up.right", [](const SymbolPen& p) {
             return std::vector{p.polyline({{0.24, 0.76}, {0.76, 0.24}}, 0.1), p.polyline({{0.34, 0.24}, {0.76, 0.24}, {0.76, 0.66}}, 0.1)};
         }},
        {"lock", [](const SymbolPen& p) {
             // The arc's ends are at x = 0.3 and 0.7, y = 0.42, where the two legs begin. The legs
             // run to 0.48, past the body's top at 0.46, to join it.
             return std::vector{p.arc(0.5, 0.42, 0.2, 180, 360, 0.09), p.polyline({{0.3, 0.42}, {0.3, 0.48}}, 0.09),
                                p.polyline({{0.7, 0.42}, {0.7, 0.48}}, 0.09), p.roundedRect(0.18, 0.46, 0.64, 0.46, 0.08)};
         }},
        // The settings window's tabs.
        {"switch.2", [](const SymbolPen& p) {
             // A corner radius of 0.15 is half the track's height of 0.3, which makes a pill. The
             // knobs sit on the tracks' centre lines, 0.14 + 0.15 = 0.29 and 0.56 + 0.15 = 0.71.
             return std::vector{p.roundedRect(0.1, 0.14, 0.8, 0.3, 0.15, 0.07), p.circle(0.7, 0.29, 0.1),
                                p.roundedRect(0.1, 0.56, 0.8, 0.3, 0.15, 0.07), p.circle(0.3, 0.71, 0.1)};
         }},
        {"flag", [](const SymbolPen& p) {
             return std::vector{p.polyline({{0.22, 0.08}, {0.22, 0.94}}, 0.08),
                                p.polyline({{0.22, 0.14}, {0.84, 0.14}, {0.7, 0.34}, {0.84, 0.54}, {0.22, 0.54}}, 0.07, true)};
         }},
        {"keyboard", [](const SymbolPen& p) {
             std::vector<SymbolOutline> v{p.roundedRect(0.04, 0.22, 0.92, 0.56, 0.08, 0.07)};
             for (int i = 0; i < 5; ++i) v.push_back(p.circle(0.2 + i * 0.15, 0.4, 0.035));
             v.push_back(p.polyline({{0.3, 0.6}, {0.7, 0.6}}, 0.07));
             return v;
         }},
        {"square.grid.2x2", [](const SymbolPen& p) {
             return std::vector{p.roundedRect(0.08, 0.08, 0.36, 0.36, 0.06, 0.07), p.roundedRect(0.56, 0.08, 0.36, 0.36, 0.06, 0.07),
                                p.roundedRect(0.08, 0.56, 0.36, 0.36, 0.06, 0.07), p.roundedRect(0.56, 0.56, 0.36, 0.36, 0.06, 0.07)};
         }},
        {"gear", [](const SymbolPen& p) {
             std::vector<SymbolOutline> v{p.circle(0.5, 0.5, 0.28, 0.12), p.circle(0.5, 0.5, 0.08, 0.08)};
             // Six teeth, 60 degrees apart, starting at 0.32 inside the ring's outer edge of 0.34.
             for (int i = 0; i < 6; ++i) {
                 double a = i * M_PI / 3;
                 v.push_back(p.polyline({{0.5 + 0.32 * std::cos(a), 0.5 + 0.32 * std::sin(a)},
                                         {0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a)}}, 0.14));
             }
             return v;
         }},
    };
    return table;
}

}  // namespace

// Replaces the previous callback. Passing an empty one turns image lookup off again.
void setAssetImageResolver(AssetImageResolver resolver) { imageResolver() = std::move(resolver); }

std::optional<ImageAsset> resolveAssetImage(const std::string& name) {
    // Calling an empty std::function throws, so a missing callback is answered as an unknown
    // image.
    if (!imageResolver()) return std::nullopt;
    return imageResolver()(name);
}

bool isSystemSymbol(const std::string& name) { return symbols().count(name) != 0; }

std::vector<std::string> systemSymbolNames() {
    std::vector<std::string> names;
    // Names come out in the map's sorted order, not in the order of the table's source.
    for (const auto& [name, drawing] : symbols()) names.push_back(name);
    return names;
}

// An unknown name gives an empty vector, which draws nothing. The pen lives only for the call; the
// outlines hold finished coordinates and do not refer to it.
std::vector<SymbolOutline> systemSymbolOutlines(const std::string& name, Rect box) {
    auto it = symbols().find(name);
    if (it == symbols().end()) return {};
    return it->second(SymbolPen(box));
}

}  // namespace platform::ui
