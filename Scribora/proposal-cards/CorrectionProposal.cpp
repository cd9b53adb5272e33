/*
 * Writes a correction as labelled lines of text for the log. Fields follow a fixed order, absent
 * optional values get a substitute such as an empty text or -1, and the rectangles' numbers go
 * through one helper so that they look alike.
 */
#include "Scribora/proposal-cards/CorrectionProposal.hpp"

#include <charconv>

namespace Scribora {

namespace {

// The shortest text that reads back as the same number, with ".0" on whole
// numbers ("12.0", "0.5").
std::string decimal(double value) {
    // The shortest form of a double has at most 24 characters, so 64 leave ample room.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "nan";
    std::string text(buffer, end);
    // "12" becomes "12.0", while "0.5" and "1e+30" stay as they are; the 'n' leaves "nan" and
    // "inf" alone.
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string CorrectionProposal::description() const {
    std::string text = "id: " + id;
    text += "\nruleID: " + ruleId.value_or("");
    text += "\ntype: " + std::string(type.caseName());
    text += "\ntext: " + this->text;

    text += "\nreplacements: [";
    bool first = true;
    for (const auto& replacement : replacements) {
        if (!replacement.value) continue;
        // A flag, not the index, places the commas, since entries without a value are skipped.
        if (!first) text += ", ";
        first = false;
        text += "\"" + *replacement.value + "\"";
    }
    text += "]";

    const bool hasRole = textPart && textPart->elementRole;
    text += "\nelement: " + (hasRole ? *textPart->elementRole : std::string("⋔"));
    text += "\nlocation: (elem: " + std::to_string(locationInElement) + " abs: " +
            std::to_string(absoluteElementLocation) +
            " core: " + std::to_string(coreProposal ? coreProposal->start : -1);
    text += "\nlength: (elem: " + std::to_string(totalElementLength) + " parsed: " + std::to_string(parsedRange.length);

    text += "\nbounds: [";
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (i > 0) text += ", ";
        const Rect& rect = bounds[i];
        text += "(" + decimal(rect.minX()) + ", " + decimal(rect.minY()) + ", " + decimal(rect.width()) + ", " +
                decimal(rect.height()) + ")";
    }
    text += "]";
    return text;
}

}  // namespace Scribora
