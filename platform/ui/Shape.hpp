#pragma once

#include "platform/ui/Geometry.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

// A vector outline in view coordinates.
class Path {
public:
    struct Element {
        enum class Type { move, line, curve, close } type;
        Point points[3];  // move/line: [0]; curve: control1, control2, end
    };

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point c1, Point c2, Point end);
    // Arc around `center` from `start` to `end`; angles measured clockwise
    // from the positive x axis on screen (y down). `clockwise` false draws in
    // the direction of growing angles.
    void addArc(Point center, double radius, Angle start, Angle end, bool clockwise);
    void addRect(Rect r);
    void addEllipse(Rect r);
    void close();

    // The part of the outline from `from` to `to` (fractions of its length).
    Path trimmed(double from, double to) const;
    Rect bounds() const;
    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }

private:
    std::vector<Element> elements_;
};

enum class RoundedCornerStyle { circular, continuous };
enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;
    double miterLimit = 10;
    std::vector<double> dash = {};
    double dashPhase = 0;
    bool operator==(const StrokeStyle&) const = default;
};

struct CornerRadii {
    double topLeading = 0, topTrailing = 0, bottomLeading = 0, bottomTrailing = 0;
    bool operator==(const CornerRadii&) const = default;
};

// A shape answers its path for a rectangle. Shapes are values; use them as
// views (filled or stroked), clips, content shapes and backgrounds.
class Shape {
public:
    using PathFunction = std::function<Path(Rect)>;

    Shape();  // rectangle
    static Shape rectangle();
    static Shape roundedRectangle(double radius, RoundedCornerStyle style = RoundedCornerStyle::circular);
    static Shape unevenRoundedRectangle(CornerRadii radii, RoundedCornerStyle style = RoundedCornerStyle::circular);
    static Shape capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);
    static Shape circle();
    static Shape ellipse();
    // A custom outline; `name` shows in tree dumps.
    static Shape custom(std::string name, PathFunction path);

    Shape trim(double from, double to) const;
    Shape inset(double amount) const;

    Path path(Rect rect) const;
    std::string description() const;
    double trimFrom() const { return trimFrom_; }
    double trimTo() const { return trimTo_; }

private:
    struct Raw {};
    explicit Shape(Raw) {}
    std::string name_;
    PathFunction path_;
    double trimFrom_ = 0, trimTo_ = 1;
    double inset_ = 0;
};

}  // namespace platform::ui
