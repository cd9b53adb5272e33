#pragma once

#include "platform/ui/Geometry.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::ui {

enum class ColorScheme { light, dark };

// Concrete colour, components 0..1, not premultiplied.
struct RGBA {
    double r = 0, g = 0, b = 0, a = 1;
    static RGBA hex(unsigned rgb, double alpha = 1);
    bool operator==(const RGBA&) const = default;
};

// Backdrop looks; drawn as a translucent fill since there is nothing behind
// a rendered view to blur.
enum class Material { regular, thin, thick, popover, hudWindow, menu, sidebar, ultraThin };

// A colour as views name it: a concrete value, a named system colour, an asset
// of the application's catalogue, or a material. Named and asset colours are
// resolved against the colour scheme when drawn.
class Color {
public:
    enum class Kind { rgba, system, asset, material };

    Color() = default;  // clear
    Color(RGBA value) : kind_(Kind::rgba), rgba_(value) {}
    static Color rgb(double r, double g, double b, double a = 1) { return Color(RGBA{r, g, b, a}); }
    static Color white(double w, double a = 1) { return rgb(w, w, w, a); }
    static Color hex(unsigned rgb, double a = 1) { return Color(RGBA::hex(rgb, a)); }
    static Color asset(std::string name);
    static Color material(Material m);

    // System colours.
    static Color clear() { return Color(RGBA{0, 0, 0, 0}); }
    static Color black() { return Color(RGBA{0, 0, 0, 1}); }
    static Color whiteColor() { return Color(RGBA{1, 1, 1, 1}); }
    static Color gray() { return system("gray"); }
    static Color red() { return system("red"); }
    static Color orange() { return system("orange"); }
    static Color yellow() { return system("yellow"); }
    static Color green() { return system("green"); }
    static Color blue() { return system("blue"); }
    static Color purple() { return system("purple"); }
    static Color pink() { return system("pink"); }
    static Color primary() { return system("primary"); }      // label text
    static Color secondary() { return system("secondary"); }  // secondary label text
    static Color accent() { return system("accent"); }
    static Color separator() { return system("separator"); }
    static Color windowBackground() { return system("windowBackground"); }
    static Color controlBackground() { return system("controlBackground"); }
    static Color link() { return system("link"); }
    // Any of the names above ("primary", "red", ...); unknown names draw magenta.
    static Color system(std::string name);

    // The same colour with its alpha multiplied by `factor`.
    Color opacity(double factor) const;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    double opacityFactor() const { return opacity_; }

    // The concrete value in `scheme`; a missing asset draws magenta so it shows.
    RGBA resolve(ColorScheme scheme) const;
    std::optional<RGBA> tryResolve(ColorScheme scheme) const;
    // "asset(color-text-default)", "system(primary)", "#RRGGBBAA", with "*0.5" for opacity.
    std::string description() const;

    bool operator==(const Color&) const = default;

private:
    Kind kind_ = Kind::rgba;
    RGBA rgba_{0, 0, 0, 0};
    std::string name_;
    Material material_ = Material::regular;
    double opacity_ = 1;
};

// The application's colour assets: the app shell fills this with its catalogue.
// Answer none for an unknown name.
using AssetColorResolver = std::function<std::optional<RGBA>(const std::string& name, ColorScheme scheme)>;
void setAssetColorResolver(AssetColorResolver resolver);

struct GradientStop {
    Color color;
    double location = 0;  // 0..1
};

struct LinearGradient {
    std::vector<GradientStop> stops;
    UnitPoint startPoint = UnitPoint::top();
    UnitPoint endPoint = UnitPoint::bottom();
    // Stops spread evenly.
    static LinearGradient of(std::vector<Color> colors, UnitPoint start, UnitPoint end);
    bool operator==(const LinearGradient&) const = default;
};

// Colours swept around `center` from `startAngle` to `endAngle` (clockwise on
// screen, 0 along the positive x axis); a stop's location is its fraction of
// that sweep. Beyond one turn the last stop's colour holds.
struct AngularGradient {
    std::vector<GradientStop> stops;
    UnitPoint center = UnitPoint::center();
    Angle startAngle = {};
    Angle endAngle = Angle::degrees(360);
    // The stops' colour `angle` from the positive x axis.
    RGBA colorAt(Angle angle, ColorScheme scheme) const;
    bool operator==(const AngularGradient&) const = default;
};

// What fills or strokes a shape.
class ShapeStyle {
public:
    ShapeStyle() = default;
    ShapeStyle(Color color) : value_(std::move(color)) {}
    ShapeStyle(LinearGradient gradient) : value_(std::move(gradient)) {}
    ShapeStyle(AngularGradient gradient) : value_(std::move(gradient)) {}

    const Color* color() const { return std::get_if<Color>(&value_); }
    const LinearGradient* gradient() const { return std::get_if<LinearGradient>(&value_); }
    const AngularGradient* angularGradient() const { return std::get_if<AngularGradient>(&value_); }
    // The stops of either gradient (empty for a colour).
    const std::vector<GradientStop>& stops() const;
    std::string description() const;
    bool operator==(const ShapeStyle&) const = default;

private:
    std::variant<Color, LinearGradient, AngularGradient> value_;
};

}  // namespace platform::ui
