#pragma once

// Geometry and text positions of an element: its frame, the rectangles of
// character ranges (also line by line), the selection, lines, and the text
// markers that web-style elements use instead of character indexes.
// Rectangles are in global screen coordinates (top-left origin, y downwards).

#include "platform/accessibility/AXUIElementAPI.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AccessibilityExtensions {

using platform::accessibility::AXTextMarker;
using platform::accessibility::AXTextMarkerRange;
using platform::accessibility::AXUIElement;
using platform::accessibility::CFRange;
using platform::accessibility::Rect;

// ---- geometry ---------------------------------------------------------------
// Position and size in one request; a part the element cannot supply stays zero.
std::optional<Rect> frame(const AXUIElement& element);
std::optional<Rect> boundsForRange(const AXUIElement& element, CFRange range);
std::optional<Rect> selectedTextBounds(const AXUIElement& element);
// One rectangle per visual line of the range. With `skipBreakCharacter` the
// second line starts one character after the one at which the first broke.
std::optional<std::vector<Rect>> lineRects(const AXUIElement& element, CFRange range, bool skipBreakCharacter);
// Splits a range into the ranges of its visual lines, appended to `lineRanges`.
void appendLineRanges(const AXUIElement& element, std::int64_t location, std::int64_t length, bool skipBreakCharacter,
                      std::vector<CFRange>& lineRanges);
std::optional<Rect> boundsForTextMarkerLocation(const AXUIElement& element, std::int64_t location, std::int64_t length);

// Bottom edges closer than this lie on the same line.
inline constexpr double kLineEdgeTolerance = 0.5;

// ---- ranges and text ----------------------------------------------------------
std::optional<CFRange> selectedTextRange(const AXUIElement& element);
void setSelectedTextRange(const AXUIElement& element, CFRange range);
std::optional<std::u16string> selectedText(const AXUIElement& element);
std::optional<CFRange> sharedCharacterRange(const AXUIElement& element);
std::optional<CFRange> visibleCharacterRange(const AXUIElement& element);
std::optional<platform::accessibility::AttributedString> attributedTextValue(const AXUIElement& element, CFRange range);
std::optional<platform::accessibility::Data> richTextValue(const AXUIElement& element, CFRange range);
std::optional<std::int64_t> lineNumberForLocation(const AXUIElement& element, std::int64_t location);
std::optional<CFRange> rangeForLineAt(const AXUIElement& element, std::int64_t line);

// ---- text markers ---------------------------------------------------------------
std::optional<AXTextMarker> textMarkerForIndex(const AXUIElement& element, std::int64_t index);
std::optional<std::int64_t> indexForTextMarker(const AXUIElement& element, const AXTextMarker& marker);
std::optional<AXTextMarkerRange> fullTextMarkerRange(const AXUIElement& element);
std::optional<CFRange> fullTextMarkerRangeAsRange(const AXUIElement& element);
std::optional<std::u16string> stringForTextMarkerRange(const AXUIElement& element, const AXTextMarkerRange& range);
std::u16string fullTextViaTextMarkers(const AXUIElement& element);
// (index of start, index of end minus index of start), both asked of `element`.
std::optional<CFRange> rangeForTextMarkerRange(const AXUIElement& element, const AXTextMarkerRange& range);
// The marker range that `element` gives for `other`.
std::optional<AXTextMarkerRange> textMarkerRangeForUIElement(const AXUIElement& element, const AXUIElement& other);
// The range (offset, length) of `element`'s text, moved into the index space of `container`.
std::optional<CFRange> textRange(const AXUIElement& element, std::int64_t offset, std::int64_t length,
                                 const AXUIElement& container);
std::optional<AXTextMarkerRange> selectedTextMarkerRange(const AXUIElement& element);
std::optional<CFRange> selectedTextMarkerRangeAsRange(const AXUIElement& element);
std::optional<std::u16string> selectedTextViaTextMarkers(const AXUIElement& element);
void setSelectedTextMarkerRange(const AXUIElement& element, std::int64_t location, std::int64_t length);

}  // namespace AccessibilityExtensions
