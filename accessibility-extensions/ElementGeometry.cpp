#include "accessibility-extensions/ElementGeometry.hpp"

#include "accessibility-extensions/AXLog.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"

#include <cmath>

namespace AccessibilityExtensions {

using platform::accessibility::AttributedString;
using platform::accessibility::AXError;
using platform::accessibility::AXUIElementCopyAttributeValue;
using platform::accessibility::AXUIElementCopyParameterizedAttributeValue;
using platform::accessibility::AXUIElementSetAttributeValue;
using platform::accessibility::AXValue;
using platform::accessibility::Data;
using platform::accessibility::Number;
using platform::accessibility::Point;
using platform::accessibility::Size;
using platform::accessibility::Value;

namespace {

std::optional<Value> copyDirect(const AXUIElement& element, std::string_view attribute) {
    Value value;
    if (AXUIElementCopyAttributeValue(element, attribute, value) != AXError::success) return std::nullopt;
    return value;
}

std::optional<Value> copyParameterized(const AXUIElement& element, std::string_view attribute, const Value& parameter) {
    Value value;
    if (AXUIElementCopyParameterizedAttributeValue(element, attribute, parameter, value) != AXError::success) {
        return std::nullopt;
    }
    return value;
}

template <typename T>
T zero() {
    return T{};
}
template <>
CFRange zero<CFRange>() {
    return CFRange{0, 0};
}

// A boxed value unboxed as T, starting at zero: a box of another kind leaves zero.
template <typename T>
std::optional<T> unboxed(const std::optional<Value>& value) {
    if (!value) return std::nullopt;
    const auto* boxed = value->get<AXValue>();
    if (!boxed) return std::nullopt;
    T result = zero<T>();
    boxed->getValue(result);
    return result;
}

bool sameBottomEdge(const Rect& a, const Rect& b) { return std::fabs(a.maxY() - b.maxY()) <= kLineEdgeTolerance; }

}  // namespace

// ---- geometry ---------------------------------------------------------------

std::optional<Rect> frame(const AXUIElement& element) {
    std::vector<Value> values;
    if (platform::accessibility::AXUIElementCopyMultipleAttributeValues(
            element, {"AXPosition", "AXSize"}, platform::accessibility::AXCopyMultipleAttributeOptions::none,
            values) != AXError::success ||
        values.size() != 2) {
        return std::nullopt;
    }
    Point position;
    Size size;
    if (const auto* boxed = values[0].get<AXValue>()) boxed->getValue(position);
    if (const auto* boxed = values[1].get<AXValue>()) boxed->getValue(size);
    return Rect(position, size);
}

std::optional<Rect> boundsForRange(const AXUIElement& element, CFRange range) {
    return unboxed<Rect>(copyParameterized(element, "AXBoundsForRange", Value(AXValue(range))));
}

std::optional<Rect> selectedTextBounds(const AXUIElement& element) {
    const auto selection = copyDirect(element, "AXSelectedTextRange");
    if (!selection || !selection->get<AXValue>()) return std::nullopt;
    return unboxed<Rect>(copyParameterized(element, "AXBoundsForRange", *selection));
}

void appendLineRanges(const AXUIElement& element, std::int64_t location, std::int64_t length, bool skipBreakCharacter,
                      std::vector<CFRange>& lineRanges) {
    while (length >= 1) {
        if (length == 1) {
            lineRanges.push_back({location, 1});
            return;
        }
        const auto first = boundsForRange(element, {location, 1});
        if (!first) return;
        // The prefix's bottom edge only grows with its length, so the end of the
        // first line is the longest prefix that still ends where its first
        // character does: found by bisection instead of one request per character.
        std::int64_t onLine = 1;        // longest prefix known to stay on the line
        std::int64_t beyond = length + 1;  // shortest prefix known to leave it
        while (beyond - onLine > 1) {
            const std::int64_t probe = onLine + (beyond - onLine) / 2;
            const auto prefix = boundsForRange(element, {location, probe});
            if (!prefix) return;
            if (sameBottomEdge(*prefix, *first)) onLine = probe;
            else beyond = probe;
        }
        if (onLine >= length) {
            lineRanges.push_back({location, length});
            return;
        }
        lineRanges.push_back({location, onLine});
        std::int64_t consumed = onLine;
        if (skipBreakCharacter) ++consumed;
        skipBreakCharacter = false;
        location += consumed;
        length -= consumed;
    }
}

std::optional<std::vector<Rect>> lineRects(const AXUIElement& element, CFRange range, bool skipBreakCharacter) {
    if (range.length < 1) return std::nullopt;
    const auto whole = boundsForRange(element, range);
    const auto first = boundsForRange(element, {range.location, 1});
    if (!whole || !first) return std::nullopt;
    if (sameBottomEdge(*whole, *first)) return std::vector<Rect>{*whole};
    std::vector<CFRange> lines;
    appendLineRanges(element, range.location, range.length, skipBreakCharacter, lines);
    std::vector<Rect> rects;
    for (const CFRange& line : lines) {
        if (const auto bounds = boundsForRange(element, line)) rects.push_back(*bounds);
    }
    return rects;
}

std::optional<Rect> boundsForTextMarkerLocation(const AXUIElement& element, std::int64_t location, std::int64_t length) {
    const auto start = textMarkerForIndex(element, location);
    const auto end = textMarkerForIndex(element, location + length);
    if (!start || !end) return std::nullopt;
    return unboxed<Rect>(copyParameterized(element, "AXBoundsForTextMarkerRange",
                                           Value(platform::accessibility::AXTextMarkerRangeCreate(*start, *end))));
}

// ---- ranges and text -----------------------------------------------------------

std::optional<CFRange> selectedTextRange(const AXUIElement& element) {
    const auto value = copyDirect(element, "AXSelectedTextRange");
    const auto* boxed = value ? value->get<AXValue>() : nullptr;
    CFRange range{0, 0};
    if (!boxed || !boxed->getValue(range)) return std::nullopt;
    return range;
}

void setSelectedTextRange(const AXUIElement& element, CFRange range) {
    AXUIElementSetAttributeValue(element, "AXSelectedTextRange", Value(AXValue(range)));
}

std::optional<std::u16string> selectedText(const AXUIElement& element) {
    const auto selection = copyDirect(element, "AXSelectedTextRange");
    if (!selection) return std::nullopt;
    const auto text = copyParameterized(element, "AXStringForRange", *selection);
    return text ? text->textualDescription() : std::nullopt;
}

std::optional<CFRange> sharedCharacterRange(const AXUIElement& element) {
    return unboxed<CFRange>(copyDirect(element, "AXSharedCharacterRange"));
}

std::optional<CFRange> visibleCharacterRange(const AXUIElement& element) {
    return unboxed<CFRange>(copyDirect(element, "AXVisibleCharacterRange"));
}

std::optional<AttributedString> attributedTextValue(const AXUIElement& element, CFRange range) {
    Value value;
    if (AXUIElementCopyParameterizedAttributeValue(element, "AXAttributedStringForRange", Value(AXValue(range)), value) !=
        AXError::success) {
        logger().error("%s > copy attribute failed", "attributedTextValue(range:)");
        return std::nullopt;
    }
    const auto* text = value.get<AttributedString>();
    if (!text) {
        logger().error("%s > could not cast to attributed string", "attributedTextValue(range:)");
        return std::nullopt;
    }
    return *text;
}

std::optional<Data> richTextValue(const AXUIElement& element, CFRange range) {
    Value value;
    if (AXUIElementCopyParameterizedAttributeValue(element, "AXRTFForRange", Value(AXValue(range)), value) !=
        AXError::success) {
        logger().error("%s > copy attribute failed", "richTextValue(range:)");
        logger().info("%s > available attributes > %{public}s", "richTextValue(range:)",
                      parameterizedAttributeNamesDescription(element));
        return std::nullopt;
    }
    const auto* data = value.get<Data>();
    if (!data) {
        logger().error("%s > could not cast to data", "richTextValue(range:)");
        return std::nullopt;
    }
    return *data;
}

std::optional<std::int64_t> lineNumberForLocation(const AXUIElement& element, std::int64_t location) {
    Value value;
    if (AXUIElementCopyParameterizedAttributeValue(element, "AXLineForIndex", Value(location), value) !=
        AXError::success) {
        logger().error("%s > copy attribute failed", "lineNumberForLocation(_:)");
        return std::nullopt;
    }
    const auto* number = value.get<Number>();
    const auto line = number ? number->exactInteger() : std::nullopt;
    if (!line) logger().error("%s > could not cast to Int", "lineNumberForLocation(_:)");
    return line;
}

std::optional<CFRange> rangeForLineAt(const AXUIElement& element, std::int64_t line) {
    Value value;
    if (AXUIElementCopyParameterizedAttributeValue(element, "AXRangeForLine", Value(line), value) != AXError::success) {
        logger().error("%s > copy attribute failed", "rangeForLineAt(index:)");
        return std::nullopt;
    }
    return unboxed<CFRange>(value);
}

// ---- text markers ---------------------------------------------------------------

std::optional<AXTextMarker> textMarkerForIndex(const AXUIElement& element, std::int64_t index) {
    const auto value = copyParameterized(element, "AXTextMarkerForIndex", Value(index));
    const auto* marker = value ? value->get<AXTextMarker>() : nullptr;
    return marker ? std::optional(*marker) : std::nullopt;
}

std::optional<std::int64_t> indexForTextMarker(const AXUIElement& element, const AXTextMarker& marker) {
    const auto value = copyParameterized(element, "AXIndexForTextMarker", Value(marker));
    const auto* number = value ? value->get<Number>() : nullptr;
    return number ? number->exactInteger() : std::nullopt;
}

std::optional<AXTextMarkerRange> fullTextMarkerRange(const AXUIElement& element) {
    const auto start = copyDirect(element, "AXStartTextMarker");
    const auto* startMarker = start ? start->get<AXTextMarker>() : nullptr;
    if (!startMarker) return std::nullopt;
    const auto end = copyDirect(element, "AXEndTextMarker");
    const auto* endMarker = end ? end->get<AXTextMarker>() : nullptr;
    if (!endMarker) return std::nullopt;
    return platform::accessibility::AXTextMarkerRangeCreate(*startMarker, *endMarker);
}

std::optional<CFRange> fullTextMarkerRangeAsRange(const AXUIElement& element) {
    const auto range = fullTextMarkerRange(element);
    return range ? rangeForTextMarkerRange(element, *range) : std::nullopt;
}

std::optional<std::u16string> stringForTextMarkerRange(const AXUIElement& element, const AXTextMarkerRange& range) {
    const auto value = copyParameterized(element, "AXStringForTextMarkerRange", Value(range));
    return value ? value->textualDescription() : std::nullopt;
}

std::u16string fullTextViaTextMarkers(const AXUIElement& element) {
    const auto range = fullTextMarkerRange(element);
    if (!range) return u"";
    return stringForTextMarkerRange(element, *range).value_or(u"");
}

std::optional<CFRange> rangeForTextMarkerRange(const AXUIElement& element, const AXTextMarkerRange& range) {
    const auto start = indexForTextMarker(element, platform::accessibility::AXTextMarkerRangeCopyStartMarker(range));
    const auto end = indexForTextMarker(element, platform::accessibility::AXTextMarkerRangeCopyEndMarker(range));
    if (!start || !end) return std::nullopt;
    return CFRange{*start, *end - *start};
}

std::optional<AXTextMarkerRange> textMarkerRangeForUIElement(const AXUIElement& element, const AXUIElement& other) {
    const auto value = copyParameterized(element, "AXTextMarkerRangeForUIElement", Value(other));
    const auto* range = value ? value->get<AXTextMarkerRange>() : nullptr;
    return range ? std::optional(*range) : std::nullopt;
}

std::optional<CFRange> textRange(const AXUIElement& element, std::int64_t offset, std::int64_t length,
                                 const AXUIElement& container) {
    const auto range = textMarkerRangeForUIElement(container, element);
    if (!range) return std::nullopt;
    const auto start = indexForTextMarker(container, range->start());
    const auto end = indexForTextMarker(container, range->end());
    if (!start || !end) return std::nullopt;
    return CFRange{*start + offset, length};
}

std::optional<AXTextMarkerRange> selectedTextMarkerRange(const AXUIElement& element) {
    const auto value = copyDirect(element, "AXSelectedTextMarkerRange");
    const auto* range = value ? value->get<AXTextMarkerRange>() : nullptr;
    return range ? std::optional(*range) : std::nullopt;
}

std::optional<CFRange> selectedTextMarkerRangeAsRange(const AXUIElement& element) {
    const auto range = selectedTextMarkerRange(element);
    return range ? rangeForTextMarkerRange(element, *range) : std::nullopt;
}

std::optional<std::u16string> selectedTextViaTextMarkers(const AXUIElement& element) {
    const auto range = selectedTextMarkerRange(element);
    return range ? stringForTextMarkerRange(element, *range) : std::nullopt;
}

void setSelectedTextMarkerRange(const AXUIElement& element, std::int64_t location, std::int64_t length) {
    const auto start = textMarkerForIndex(element, location);
    const auto end = textMarkerForIndex(element, location + length);
    if (!start || !end) return;
    AXUIElementSetAttributeValue(element, "AXSelectedTextMarkerRange",
                                 Value(platform::accessibility::AXTextMarkerRangeCreate(*start, *end)));
}

}  // namespace AccessibilityExtensions
