/*
 * Makes fonts from face names or plain numbers and prints them in readable form. A face name is
 * cut at its first dash: the part before it becomes the spaced family, and the part after it is
 * lowercased and matched against a fixed table of weight names. What the name does not settle
 * keeps the default values of the struct.
 */
#include "platform/ui/Font.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform::ui {
namespace {

std::string lowercase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// "OpenSans" -> "Open Sans": a space before each inner capital that follows a lower-case letter.
std::string spacedFamily(const std::string& compact) {
    std::string out;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        // A run of capitals stays together: "PTSans" gets no space, since neither its T nor its S
        // follows a lower-case letter. The casts matter because these functions are undefined for
        // negative char values.
        if (i > 0 && std::isupper((unsigned char)compact[i]) && std::islower((unsigned char)compact[i - 1])) out += ' ';
        out += compact[i];
    }
    return out;
}

}  // namespace

Font Font::custom(const std::string& faceName, double size) {
    Font font;
    font.size = size;
    auto dash = faceName.find('-');
    // Without a dash the position is npos, and substr then takes the whole name as the family.
    font.family = spacedFamily(faceName.substr(0, dash));
    if (dash == std::string::npos) return font;
    std::string style = lowercase(faceName.substr(dash + 1));
    // The slant comes off before the weight lookup: "SemiBoldItalic" leaves "semibold", and a
    // plain "Italic" leaves an empty style, which the table maps to regular.
    if (style.size() >= 6 && style.compare(style.size() - 6, 6, "italic") == 0) {
        font.italic = true;
        style.resize(style.size() - 6);
    }
    struct Named {
        const char* name;
        FontWeight weight;
    };
    static const Named names[] = {
        {"ultralight", FontWeight::ultraLight}, {"extralight", FontWeight::ultraLight}, {"thin", FontWeight::thin},
        {"light", FontWeight::light},           {"regular", FontWeight::regular},       {"", FontWeight::regular},
        {"medium", FontWeight::medium},         {"semibold", FontWeight::semibold},     {"demibold", FontWeight::semibold},
        {"bold", FontWeight::bold},             {"extrabold", FontWeight::heavy},       {"heavy", FontWeight::heavy},
        {"black", FontWeight::black},
    };
    // A style that is not in the table leaves the weight at regular.
    for (const auto& n : names) {
        if (style == n.name) font.weight = n.weight;
    }
    return font;
}

Font Font::system(double size, FontWeight weight) {
    Font font;
    font.size = size;
    font.weight = weight;
    return font;
}

const char* toString(FontWeight weight) {
    switch (weight) {
    case FontWeight::ultraLight: return "ultraLight";
    case FontWeight::thin: return "thin";
    case FontWeight::light: return "light";
    case FontWeight::regular: return "regular";
    case FontWeight::medium: return "medium";
    case FontWeight::semibold: return "semibold";
    case FontWeight::bold: return "bold";
    case FontWeight::heavy: return "heavy";
    case FontWeight::black: return "black";
    }
    return "?";
}

std::string Font::description() const {
    char buffer[32];
    // %g drops trailing zeros, so 14 prints as "14" and 12.5 as "12.5".
    std::snprintf(buffer, sizeof buffer, " %g ", size);
    return family + buffer + toString(weight) + (italic ? " italic" : "") + (monospacedDigits ? " monospacedDigit" : "");
}

}  // namespace platform::ui
