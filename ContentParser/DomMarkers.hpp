#pragma once

// What the web editors mark in their DOM and show to accessibility: class
// lists, quote levels, DOM identifiers and subroles, read in one request.

#include "ContentParser/TextPartType.hpp"
#include "platform/accessibility/AXUIElement.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

using platform::accessibility::AXUIElement;

struct DomMarkers {
    std::vector<std::string> classList;  // empty when absent
    std::int64_t blockQuoteLevel = 0;    // 0 when absent
    std::optional<std::string> domIdentifier;
    std::optional<std::string> subrole;

    bool hasClass(std::string_view name) const;
    // A code block or a quote: its text is kept out of checking.
    bool isCodeOrQuote() const { return hasClass("ql-code-block") || blockQuoteLevel > 0; }
};

// The named attributes ("AXDOMClassList", "AXBlockQuoteLevel",
// "AXDOMIdentifier", "AXSubrole") in one request; a value that is absent or of
// another type counts as absent.
DomMarkers domMarkers(const AXUIElement& element, const std::vector<std::string>& attributeNames);

// How a child of a line or paragraph of a web editor ends, when its text stays
// out of checking: `block` inside a code block or quote (`line`'s markers),
// `placeholder` for inline code (the child's subrole "AXCodeStyleGroup").
std::optional<TextPartType> codeOrQuoteType(const DomMarkers& line, const AXUIElement& child);

}  // namespace ContentParser
