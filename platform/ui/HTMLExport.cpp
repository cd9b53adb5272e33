/*
 * Writes attributed text as an HTML page in one pass over its runs. The style of a run is worked
 * out once, then its text is cut at newlines; the pieces gather in the open paragraph, which a
 * newline closes into the body. A paragraph can therefore span several runs, and one run can span
 * several paragraphs. A colour that does not resolve ends the export without a result.
 */
#include "platform/ui/HTMLExport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

// Working byte by byte leaves UTF-8 intact, because the bytes of a multi-byte character are never
// equal to one of these ASCII characters.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char character : text) {
        switch (character) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += character;
        }
    }
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string cssColor(const RGBA& color) {
    const auto channel = [](double value) {
        // Clamping comes before scaling, so components outside 0 to 1 end at 0 or 255; 0.5 gives
        // 127.5, which rounds to 128.
        return std::to_string(static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)));
    };
    return "rgba(" + channel(color.r) + ", " + channel(color.g) + ", " + channel(color.b) + ", " +
           number(std::clamp(color.a, 0.0, 1.0)) + ")";
}

int cssWeight(FontWeight weight) {
    switch (weight) {
    case FontWeight::ultraLight: return 100;
    case FontWeight::thin: return 200;
    case FontWeight::light: return 300;
    case FontWeight::regular: return 400;
    case FontWeight::medium: return 500;
    case FontWeight::semibold: return 600;
    case FontWeight::bold: return 700;
    case FontWeight::heavy: return 800;
    case FontWeight::black: return 900;
    }
    return 400;
}

// The run's inline style; none when its colour does not resolve.
std::optional<std::string> styleOf(const TextRun& run, ColorScheme scheme) {
    std::string style;
    // Monospacing replaces the family only; size, weight and slant of the run's font still apply
    // below.
    if (run.monospaced) {
        style += "font-family: monospace; ";
    } else if (run.font) {
        std::string family;
        appendEscaped(family, run.font->family);
        style += "font-family: '" + family + "'; ";
    }
    if (run.font && run.font->size > 0 && std::isfinite(run.font->size)) style += "font-size: " + number(run.font->size) + "px; ";
    // The run's own weight wins over that of its font. Regular is not written out, as it is what a
    // paragraph has by default.
    const auto weight = run.weight ? run.weight : run.font ? std::optional(run.font->weight) : std::nullopt;
    if (weight && *weight != FontWeight::regular) style += "font-weight: " + std::to_string(cssWeight(*weight)) + "; ";
    if (run.italic || (run.font && run.font->italic)) style += "font-style: italic; ";
    if (run.underline || run.strikethrough) {
        style += "text-decoration:";
        if (run.underline) style += " underline";
        if (run.strikethrough) style += " line-through";
        style += "; ";
    }
    if (run.color) {
        const auto resolved = run.color->tryResolve(scheme);
        if (!resolved) return std::nullopt;
        style += "color: " + cssColor(*resolved) + "; ";
    }
    // Each part added above ends in a semicolon and a space, so a non-empty style has at least two
    // characters to cut.
    if (!style.empty()) style.resize(style.size() - 2);  // the last "; "
    return style;
}

void appendRunPiece(std::string& out, const TextRun& run, const std::string& style, std::string_view piece) {
    // An empty piece must not leave bare tags behind: closeParagraph recognizes a blank line by
    // its empty string.
    if (piece.empty()) return;
    if (run.link) {
        out += "<a href=\"";
        appendEscaped(out, *run.link);
        out += "\">";
    }
    if (!style.empty()) out += "<span style=\"" + style + "\">";
    appendEscaped(out, piece);
    if (!style.empty()) out += "</span>";
    if (run.link) out += "</a>";
}

}  // namespace

std::optional<std::string> exportHTMLDocument(const AttributedText& text, ColorScheme scheme) {
    std::string body;
    std::string paragraph;
    const auto closeParagraph = [&] {
        // The break gives a blank line its height, since browsers collapse an empty paragraph.
        body += "<p>" + (paragraph.empty() ? std::string("<br>") : paragraph) + "</p>\n";
        paragraph.clear();
    };
    for (const auto& run : text.runs()) {
        const auto style = styleOf(run, scheme);
        if (!style) return std::nullopt;
        std::string_view rest = run.text;
        // For "a\nb" this adds "a", closes the paragraph and leaves "b" as the rest, which stays
        // open for the next run to continue.
        for (auto newline = rest.find('\n'); newline != std::string_view::npos; newline = rest.find('\n')) {
            appendRunPiece(paragraph, run, *style, rest.substr(0, newline));
            closeParagraph();
            rest.remove_prefix(newline + 1);
        }
        appendRunPiece(paragraph, run, *style, rest);
    }
    // The last line has no newline to close it. A text ending in a newline thus ends with a blank
    // paragraph, and an empty text gives one blank paragraph.
    closeParagraph();
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
           "</head>\n<body>\n" +
           body + "</body>\n</html>\n";
}

}  // namespace platform::ui
