/*
 * Reads a web editor's marks on an element in one fetch, converts each value to its typed field
 * and falls back to an empty list or 0, so callers test plain values. The marks of a line,
 * together with the subrole of its child, then decide how the child's text ends.
 */
#include "ContentParser/DomMarkers.hpp"

#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"

#include <algorithm>

namespace ContentParser {

namespace ax = AccessibilityExtensions;

bool DomMarkers::hasClass(std::string_view name) const {
    return std::find(classList.begin(), classList.end(), name) != classList.end();
}

DomMarkers domMarkers(const AXUIElement& element, const std::vector<std::string>& attributeNames) {
    const auto values = ax::attributes(element, attributeNames);
    DomMarkers markers;
    // The type of `into` picks the conversion; a name missing from `values` leaves `into` as it
    // was.
    auto read = [&]<typename T>(std::string_view name, std::optional<T>& into) {
        const auto found = values.find(name);
        if (found != values.end()) into = ax::AttributeKind<T>::convert(found->second);
    };
    std::optional<std::vector<std::string>> classList;
    std::optional<std::int64_t> quoteLevel;
    read(ax::AXAttributes::domClassList, classList);
    read(ax::AXAttributes::blockQuoteLevel, quoteLevel);
    read(ax::AXAttributes::domIdentifier, markers.domIdentifier);
    read(std::string_view("AXSubrole"), markers.subrole);
    markers.classList = classList.value_or(std::vector<std::string>{});
    markers.blockQuoteLevel = quoteLevel.value_or(0);
    return markers;
}

std::optional<TextPartType> codeOrQuoteType(const DomMarkers& line, const AXUIElement& child) {
    // The line is tested first: inline code inside a quote counts as a block, and the child's
    // subrole is then not read.
    if (line.isCodeOrQuote()) return TextPartType::block;
    if (ax::subrole(child) == "AXCodeStyleGroup") return TextPartType::placeholder;
    return std::nullopt;
}

}  // namespace ContentParser
