/*
 * Turns colours, materials and gradients into concrete RGBA values for a light or dark scheme, and
 * into text for descriptions. A Color stores only what was asked for; its name is looked up each
 * time it is resolved, in the fixed system table or through the application's callback. Gradients
 * resolve each stop through the same path. The callback is shared state that starts empty, and
 * asset colours count as missing until it is set.
 */
#include "platform/ui/Color.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace platform::ui {
namespace {

// Constructed on first use, so it can be set while other static objects are still being built.
AssetColorResolver& assetResolver() {
    static AssetColorResolver resolver;
    return resolver;
}

const RGBA kMissing{1, 0, 1, 1};

struct SchemePair {
    RGBA light, dark;
};

// Color::system() accepts any name, so a new named colour also needs an entry here or it resolves
// as missing.
const std::map<std::string, SchemePair>& systemColors() {
    static const std::map<std::string, SchemePair> colors = {
        {"primary", {{0, 0, 0, 0.85}, {1, 1, 1, 0.85}}},
        {"secondary", {{0, 0, 0, 0.5}, {1, 1, 1, 0.55}}},
        {"tertiary", {{0, 0, 0, 0.26}, {1, 1, 1, 0.25}}},
        {"accent", {RGBA::hex(0x007AFF), RGBA::hex(0x0A84FF)}},
        {"blue", {RGBA::hex(0x007AFF), RGBA::hex(0x0A84FF)}},
        {"red", {RGBA::hex(0xFF3B30), RGBA::hex(0xFF453A)}},
        {"orange", {RGBA::hex(0xFF9500), RGBA::hex(0xFF9F0A)}},
        {"yellow", {RGBA::hex(0xFFCC00), RGBA::hex(0xFFD60A)}},
        {"green", {RGBA::hex(0x28CD41), RGBA::hex(0x32D74B)}},
        {"purple", {RGBA::hex(0xAF52DE), RGBA::hex(0xBF5AF2)}},
        {"pink", {RGBA::hex(0xFF2D55), RGBA::hex(0xFF375F)}},
        {"gray", {RGBA::hex(0x8E8E93), RGBA::hex(0x98989D)}},
        {"separator", {{0, 0, 0, 0.1}, {1, 1, 1, 0.1}}},
        {"windowBackground", {RGBA::hex(0xECECEC), RGBA::hex(0x323232)}},
        {"controlBackground", {RGBA::hex(0xFFFFFF), RGBA::hex(0x1E1E1E)}},
        {"link", {RGBA::hex(0x0068DA), RGBA::hex(0x419CFF)}},
    };
    return colors;
}

// `regular` leaves the switch and takes the final return, which also gives a result for a value
// outside the enumerators. hudWindow stays dark in both schemes.
RGBA materialColor(Material m, ColorScheme scheme) {
    bool dark = scheme == ColorScheme::dark;
    switch (m) {
    case Material::thin: return dark ? RGBA{0.16, 0.16, 0.16, 0.6} : RGBA{1, 1, 1, 0.6};
    case Material::ultraThin: return dark ? RGBA{0.16, 0.16, 0.16, 0.4} : RGBA{1, 1, 1, 0.4};
    case Material::thick: return dark ? RGBA{0.16, 0.16, 0.16, 0.92} : RGBA{0.97, 0.97, 0.97, 0.92};
    case Material::popover:
    case Material::menu: return dark ? RGBA{0.18, 0.18, 0.18, 0.9} : RGBA{0.96, 0.96, 0.96, 0.9};
    case Material::hudWindow: return dark ? RGBA{0.12, 0.12, 0.12, 0.85} : RGBA{0.2, 0.2, 0.2, 0.85};
    case Material::sidebar: return dark ? RGBA{0.2, 0.2, 0.2, 0.8} : RGBA{0.92, 0.92, 0.92, 0.8};
    case Material::regular: break;
    }
    return dark ? RGBA{0.16, 0.16, 0.16, 0.8} : RGBA{0.98, 0.98, 0.98, 0.8};
}

const char* materialName(Material m) {
    switch (m) {
    case Material::regular: return "regular";
    case Material::thin: return "thin";
    case Material::ultraThin: return "ultraThin";
    case Material::thick: return "thick";
    case Material::popover: return "popover";
    case Material::hudWindow: return "hudWindow";
    case Material::menu: return "menu";
    case Material::sidebar: return "sidebar";
    }
    return "?";
}

// Clamping keeps each component to two digits, so the text has nine characters and fits the
// buffer. Adding 0.5 rounds: 0.5 becomes 127.5 + 0.5 = 128, printed as 80.
std::string hexString(const RGBA& c) {
    auto byte = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

}  // namespace

// Takes one byte per channel and ignores the bits above the lowest 24. 0x007AFF gives r = 0, g =
// 122 / 255, about 0.478, and b = 1.
RGBA RGBA::hex(unsigned rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Colours already created pick up the new callback, since they keep the name and ask again at each
// resolve.
void setAssetColorResolver(AssetColorResolver resolver) { assetResolver() = std::move(resolver); }

Color Color::asset(std::string name) {
    Color c;
    c.kind_ = Kind::asset;
    c.name_ = std::move(name);
    return c;
}

Color Color::system(std::string name) {
    Color c;
    c.kind_ = Kind::system;
    c.name_ = std::move(name);
    return c;
}

Color Color::material(Material m) {
    Color c;
    c.kind_ = Kind::material;
    c.material_ = m;
    // The name serves description(); resolving uses material_.
    c.name_ = materialName(m);
    return c;
}

// Factors accumulate: 0.5 applied twice gives 0.25. The factor is not limited to 1, so it can also
// strengthen a faint colour, such as the separator's 0.1 to 0.2 with a factor of 2.
Color Color::opacity(double factor) const {
    Color c = *this;
    c.opacity_ *= factor;
    return c;
}

// Finds the base colour by kind and then multiplies its alpha by the opacity. None means an
// unknown system name, no asset callback, or a callback that answered none.
std::optional<RGBA> Color::tryResolve(ColorScheme scheme) const {
    std::optional<RGBA> base;
    switch (kind_) {
    case Kind::rgba: base = rgba_; break;
    case Kind::material: base = materialColor(material_, scheme); break;
    case Kind::system: {
        auto it = systemColors().find(name_);
        if (it != systemColors().end()) base = scheme == ColorScheme::dark ? it->second.dark : it->second.light;
        break;
    }
    case Kind::asset:
        if (assetResolver()) base = assetResolver()(name_, scheme);
        break;
    }
    if (!base) return std::nullopt;
    base->a *= opacity_;
    return base;
}

// The magenta fallback is used as it is, without the opacity, so a missing colour shows even when
// it was meant to be faint.
RGBA Color::resolve(ColorScheme scheme) const { return tryResolve(scheme).value_or(kMissing); }

std::string Color::description() const {
    std::string text;
    switch (kind_) {
    case Kind::rgba: text = hexString(rgba_); break;
    case Kind::system: text = "system(" + name_ + ")"; break;
    case Kind::asset: text = "asset(" + name_ + ")"; break;
    case Kind::material: text = "material(" + name_ + ")"; break;
    }
    // An opacity of exactly 1 adds nothing; otherwise %g drops trailing zeros, as in "*0.5".
    if (opacity_ != 1) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "*%g", opacity_);
        text += buffer;
    }
    return text;
}

LinearGradient LinearGradient::of(std::vector<Color> colors, UnitPoint start, UnitPoint end) {
    LinearGradient g;
    g.startPoint = start;
    g.endPoint = end;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Three colours land at 0, 0.5 and 1. A single colour gets 0, which avoids dividing zero
        // by zero.
        double location = colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0;
        g.stops.push_back({colors[i], location});
    }
    return g;
}

// Converts the angle to a fraction of the sweep, then mixes the two stops around it. The stops
// must be in ascending order of location. No stops gives a transparent colour.
RGBA AngularGradient::colorAt(Angle angle, ColorScheme scheme) const {
    if (stops.empty()) return RGBA{0, 0, 0, 0};
    double sweep = endAngle.radians - startAngle.radians;
    double turn = 2 * M_PI;
    double fromStart = std::fmod(angle.radians - startAngle.radians, turn);
    // fmod keeps the sign of its first operand, so negative results move up a turn: -90 degrees
    // from the start becomes 270, which is 0.75 of a full sweep.
    if (fromStart < 0) fromStart += turn;
    // Angles beyond a partial sweep are held at 1: 270 degrees into a sweep of 180 would be 1.5. A
    // sweep of zero or less uses location 0.
    double location = sweep > 0 ? std::min(1.0, fromStart / sweep) : 0;
    if (location <= stops.front().location) return stops.front().color.resolve(scheme);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const auto& a = stops[i - 1];
        const auto& b = stops[i];
        if (location > b.location) continue;
        double span = b.location - a.location;
        double t = span > 0 ? (location - a.location) / span : 1;
        RGBA ca = a.color.resolve(scheme), cb = b.color.resolve(scheme);
        // Mixes straight components, not premultiplied ones; the caller premultiplies afterwards.
        return {ca.r + (cb.r - ca.r) * t, ca.g + (cb.g - ca.g) * t, ca.b + (cb.b - ca.b) * t, ca.a + (cb.a - ca.a) * t};
    }
    return stops.back().color.resolve(scheme);
}

// Returns a reference into this style, or to a shared empty list for a plain colour, so the result
// must not outlive the style.
const std::vector<GradientStop>& ShapeStyle::stops() const {
    static const std::vector<GradientStop> none;
    if (auto linear = gradient()) return linear->stops;
    if (auto angular = angularGradient()) return angular->stops;
    return none;
}

// Gives text such as "gradient(system(red), system(blue))". Stop locations are left out, and the
// start angle appears only for an angular gradient.
std::string ShapeStyle::description() const {
    if (auto c = color()) return c->description();
    std::string text = angularGradient() ? "angularGradient(" : "gradient(";
    if (auto angular = angularGradient()) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "from %gdeg, ", angular->startAngle.degreesValue());
        text += buffer;
    }
    const auto& all = stops();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i) text += ", ";
        text += all[i].color.description();
    }
    return text + ")";
}

}  // namespace platform::ui
