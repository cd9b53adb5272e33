#pragma once

#include <string>

namespace platform::ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// A font by family, size and weight. Every family falls back to "Open Sans",
// the one family a render can rely on, so renders match across machines.
struct Font {
    std::string family = "Open Sans";
    double size = 13;
    FontWeight weight = FontWeight::regular;
    bool italic = false;
    // Digits of one width (tabular figures), so that a changing count keeps its place.
    bool monospacedDigits = false;

    // A face name such as "OpenSans-SemiBold" or "OpenSans-Italic": the
    // family before the dash, weight and slant from the style after it.
    static Font custom(const std::string& faceName, double size);
    static Font system(double size, FontWeight weight = FontWeight::regular);
    static Font body() { return system(13); }
    static Font caption() { return system(10); }
    static Font headline() { return system(13, FontWeight::bold); }
    static Font title() { return system(22); }

    Font weighted(FontWeight w) const { Font f = *this; f.weight = w; return f; }
    Font bold() const { return weighted(FontWeight::bold); }
    Font italicized() const { Font f = *this; f.italic = true; return f; }
    Font monospacedDigit() const { Font f = *this; f.monospacedDigits = true; return f; }
    // "Open Sans 14 semibold".
    std::string description() const;
    bool operator==(const Font&) const = default;
};

const char* toString(FontWeight weight);

}  // namespace platform::ui
