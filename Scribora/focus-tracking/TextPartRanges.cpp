#include "Scribora/focus-tracking/TextPartRanges.hpp"

#include "accessibility-extensions/AXNames.hpp"
#include "platform/foundation/TextRange.hpp"

#include <optional>

namespace Scribora {

using platform::foundation::kNotFound;

std::vector<TextPart> textPartsOverlappingElementRange(NSRange elementRange, const std::vector<TextPart>& parts) {
    const std::int64_t start = elementRange.location;
    const std::int64_t end = elementRange.end();
    std::vector<TextPart> taken;
    for (const TextPart& part : parts) {
        const std::int64_t s = part.elementRange.location;
        const std::int64_t e = part.elementRange.end();
        if ((start <= s && s < end) || (s <= start && start < e) || e == end) taken.push_back(part);
        if (s <= end && end <= e) break;
    }
    return taken;
}

ElementRangeAndParts textPartsForParsedRange(NSRange parsedRange, const std::vector<TextPart>& parts) {
    const std::int64_t start = parsedRange.location;
    const std::int64_t end = parsedRange.end();
    ElementRangeAndParts result{{kNotFound, 0}, {}};
    std::optional<std::int64_t> elementStart;
    std::optional<std::int64_t> elementEnd;
    for (const TextPart& part : parts) {
        const std::int64_t s = part.parsedRange.location;
        const std::int64_t e = part.parsedRange.end();
        if ((start <= s && s < end) || (s <= start && start < e)) result.parts.push_back(part);
        if (s <= start && start + 1 <= e) elementStart = part.elementRangeForParsedRange({start, 1}).location;
        if (s <= end && end <= e) {
            elementEnd = part.elementRangeForParsedRange({end, 0}).location;
            break;
        }
    }
    // An empty range after the last character has no character to start at:
    // it starts where it ends.
    if (!elementStart && start == end) elementStart = elementEnd;
    // A range no part holds maps to nothing rather than to the element's start.
    if (!elementStart || !elementEnd || *elementStart == kNotFound || *elementEnd == kNotFound ||
        *elementEnd < *elementStart) {
        return result;
    }
    result.elementRange = {*elementStart, *elementEnd - *elementStart};
    return result;
}

NSRange rangeOnPartElement(const TextPart& part, NSRange elementRange) {
    const bool holdsOnlyItsElement =
        part.useRelativeTextSelectionRange ||
        (part.elementRole && *part.elementRole == AccessibilityExtensions::AXRoles::staticText);
    if (!holdsOnlyItsElement || elementRange.location == kNotFound) return elementRange;
    return {elementRange.location - part.elementRange.location, elementRange.length};
}

}  // namespace Scribora
