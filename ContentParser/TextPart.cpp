/*
 * Keeps a piece of text in two forms, as the element holds it and as it is parsed, and converts
 * ranges between them. The constructor sets both texts and their ranges, whose lengths count
 * UTF-16 units. The replaceParsedText overloads all end in the one for a single range, which logs
 * each change as an Edit. One conversion replays that log forward and the other backward, so a
 * change to the parsed text that moves its content must go through these overloads.
 */
#include "ContentParser/TextPart.hpp"

#include "ContentParser/ContentParserLog.hpp"
#include "ContentParser/SaturatingArithmetic.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"

#include <algorithm>
#include <functional>

namespace ContentParser {

namespace {

using platform::foundation::kNotFound;

std::int64_t lengthOf(std::u16string_view text) { return static_cast<std::int64_t>(text.size()); }

// The part of a range that lies inside a text of `length` units, starting at `start` (relative).
NSRange clampedInto(std::int64_t start, std::int64_t rangeLength, std::int64_t length) {
    // The location is clamped first, so length - location cannot be negative: in a text of 10
    // units, {12, 5} becomes {10, 0} and {8, 5} becomes {8, 2}.
    const std::int64_t location = std::clamp<std::int64_t>(start, 0, length);
    return {location, std::clamp<std::int64_t>(rangeLength, 0, length - location)};
}

void combine(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

}  // namespace

TextPart::TextPart(AXUIElement element, std::optional<std::u16string> elementText,
                   std::optional<std::u16string> parsedText, std::int64_t elementLocation, std::int64_t parsedLocation,
                   std::optional<std::string> elementRole, TextPartType type, const TextPartSeparators& separators,
                   bool useAbsoluteBoundsSelectionRange, bool useRelativeTextSelectionRange, bool isVisible)
    : element(element),
      type(type),
      useAbsoluteBoundsSelectionRange(useAbsoluteBoundsSelectionRange),
      useRelativeTextSelectionRange(useRelativeTextSelectionRange),
      isVisible(isVisible) {
    // Reads just what the caller left out; with both text and role given, the element is not
    // asked.
    if (!elementText && !elementRole) {
        auto read = AccessibilityExtensions::valueAndRole(element);
        elementText = std::move(read.value);
        elementRole = std::move(read.role);
    } else if (!elementRole) {
        elementRole = AccessibilityExtensions::role(element);
    } else if (!elementText) {
        elementText = AccessibilityExtensions::stringValue(element);
    }
    this->elementRole = std::move(elementRole);
    this->elementText = std::move(*elementText);
    separator = separators.separator(type);
    // Uses the member, as the parameter was moved from above. The separator counts in parsedRange
    // but not in elementRange: "Hi" with a line feed has lengths 3 and 2.
    this->parsedText = replacingControlCharacters((parsedText ? *parsedText : this->elementText) + separator);
    elementRange = {elementLocation, lengthOf(this->elementText)};
    parsedRange = {parsedLocation, lengthOf(this->parsedText)};
}

std::u16string TextPart::replacingControlCharacters(std::u16string_view text) {
    // These control characters are grapheme clusters of their own, so a walk
    // over code units sees exactly the characters a walk over clusters would.
    std::u16string result(text);
    // Each replacement is one unit for one unit, so offsets stay the same and no edit has to be
    // logged.
    for (char16_t& unit : result) {
        if (unit == u'\u000B') unit = u'\n';
        else if (unit == u'\u001E') unit = u'-';
        else if (unit == u'\u001F') unit = u'\u00AD';
    }
    return result;
}

// Swaps the separator at the end without logging an edit, as it has no counterpart in elementText.
// The old length comes from the `separators` passed in, so they must be the ones the part was
// built with.
void TextPart::setType(TextPartType newType, const TextPartSeparators& separators) {
    if (newType == type) return;
    // The minimum keeps the erase position from wrapping below 0 when the text is shorter than the
    // separator.
    const std::size_t oldLength = std::min(separators.separator(type).size(), parsedText.size());
    parsedText.erase(parsedText.size() - oldLength);
    separator = separators.separator(newType);
    parsedText += separator;
    parsedRange.length = lengthOf(parsedText);
    type = newType;
}

void TextPart::replaceParsedText(NSRange range, std::u16string_view replacement) {
    const std::int64_t textLength = lengthOf(parsedText);
    std::int64_t lower = range.location;
    // A negative length counts as 0, and saturation keeps the end from wrapping.
    std::int64_t upper = saturatingAdd(range.location, std::max<std::int64_t>(range.length, 0));
    if (upper > textLength || lower < 0) {
        textPartLogger().error("%s > range %s is out of bounds %s", "replaceParsedText(at:with:)",
                               std::to_string(lower) + "..<" + std::to_string(upper),
                               "0..<" + std::to_string(textLength));
        // A range that starts outside the text has nothing to replace.
        if (lower < 0 || lower > textLength) return;
        // Just the end is cut: {3, 10} in a text of 5 becomes {3, 2}. A range starting exactly at
        // the end becomes an insertion there.
        upper = textLength;
    }
    const NSRange original{lower, upper - lower};
    const std::int64_t replacementLength = lengthOf(replacement);
    // The range is in the coordinates of the text just before this edit, after all earlier ones;
    // both conversions rely on that and on the log's order.
    editLog.push_back({original, replacementLength, replacementLength - original.length});
    parsedText.replace(static_cast<std::size_t>(lower), static_cast<std::size_t>(original.length), replacement);
    parsedRange.length += editLog.back().delta;
}

void TextPart::replaceParsedText(const std::vector<NSRange>& ranges, std::u16string_view replacement) {
    // Each range applies to the text as the ones before it left it, and no shift is added.
    // Separate ranges given from last to first keep their meaning.
    for (const NSRange& range : ranges) replaceParsedText(range, replacement);
}

void TextPart::replaceParsedText(std::u16string_view occurrencesOf, std::u16string_view replacement) {
    // An empty pattern would match at `start` without moving it forward, and the search would not
    // end.
    if (occurrencesOf.empty()) return;
    // All matches are collected before anything changes, so inserted text is not searched again,
    // as when "a" becomes "aa".
    std::vector<NSRange> found;
    std::size_t start = 0;
    while (start < parsedText.size()) {
        const std::size_t at = parsedText.find(occurrencesOf, start);
        if (at == std::u16string::npos) break;
        found.push_back({static_cast<std::int64_t>(at), lengthOf(occurrencesOf)});
        start = at + occurrencesOf.size();
    }
    // Carries the found positions over to the changed text: for "ab" to "x" in "abab", the matches
    // are at 0 and 2, and the second is replaced at 1.
    std::int64_t shift = 0;
    for (const NSRange& occurrence : found) {
        replaceParsedText(NSRange{occurrence.location + shift, occurrence.length}, replacement);
        shift += editLog.back().delta;
    }
}

void TextPart::replaceParsedText(std::u16string_view replacement) {
    // Stops before the separator, so the part keeps its ending.
    const std::int64_t end = std::max<std::int64_t>(0, lengthOf(parsedText) - lengthOf(separator));
    replaceParsedText(NSRange{0, end}, replacement);
}

void TextPart::offset(std::int64_t amount) {
    elementRange.location = saturatingAdd(elementRange.location, amount);
    parsedRange.location = saturatingAdd(parsedRange.location, amount);
}

NSRange TextPart::elementRangeForParsedRange(NSRange r) const {
    if (r.location == kNotFound || parsedRange.location == kNotFound) return {kNotFound, 0};
    const NSRange start = clampedInto(saturatingSubtract(r.location, parsedRange.location), r.length,
                                      lengthOf(parsedText));
    std::int64_t loc = start.location;
    std::int64_t len = start.length;
    // Undoes the newest edit first. Here s to t is the replacement: a range before it stays, one
    // behind it shifts back, and an overlapping one widens to the whole original. With three units
    // at 2 replaced by one, {3, 1} becomes {5, 1} and {1, 2} becomes {1, 4}.
    for (auto edit = editLog.rbegin(); edit != editLog.rend(); ++edit) {
        const std::int64_t end = loc + len;
        const std::int64_t s = edit->originalRange.location;
        const std::int64_t t = s + edit->replacementLength;
        if (s >= end) continue;
        if (loc >= t) {
            loc -= edit->delta;
        } else {
            len = std::max<std::int64_t>(s - loc, 0) + edit->originalRange.length + std::max<std::int64_t>(end - t, 0);
            loc = std::min(s, loc);
        }
    }
    // Clamping also drops the separator: for "Hi" and a line feed, {0, 3} gives {0, 2}.
    const NSRange result = clampedInto(loc, len, lengthOf(elementText));
    return {saturatingAdd(result.location, elementRange.location), result.length};
}

NSRange TextPart::parsedRangeForElementRange(NSRange r) const {
    if (r.location == kNotFound || elementRange.location == kNotFound) return {kNotFound, 0};
    const NSRange start = clampedInto(saturatingSubtract(r.location, elementRange.location), r.length,
                                      lengthOf(elementText));
    std::int64_t loc = start.location;
    std::int64_t len = start.length;
    // Applies the oldest edit first, with s to t now the original text. For the same edit, {5, 1}
    // becomes {3, 1}, while {3, 1}, inside the replaced units, becomes {2, 1}, the whole
    // replacement.
    for (const Edit& edit : editLog) {
        const std::int64_t end = loc + len;
        const std::int64_t s = edit.originalRange.location;
        const std::int64_t t = s + edit.originalRange.length;
        if (s >= end) continue;
        // For a pure insertion t equals s, so a range starting there moves behind the new text:
        // with two units inserted at 4, {4, 1} becomes {6, 1}.
        if (loc >= t) {
            loc += edit.delta;
        } else {
            len = std::max<std::int64_t>(s - loc, 0) + edit.replacementLength + std::max<std::int64_t>(end - t, 0);
            loc = std::min(loc, s);
        }
    }
    const NSRange result = clampedInto(loc, len, lengthOf(parsedText));
    return {saturatingAdd(result.location, parsedRange.location), result.length};
}

std::string TextPart::description() const {
    return elementRole.value_or("nil") + " " + std::string(rawValue(type)) + ", Text: {<private>}, Range e:" +
           rangeDescription(elementRange) + " p:" + rangeDescription(parsedRange);
}

// The element, its role, the visibility and the edit log are not compared.
bool operator==(const TextPart& a, const TextPart& b) {
    return a.parsedText == b.parsedText && a.elementText == b.elementText && a.parsedRange == b.parsedRange &&
           a.elementRange == b.elementRange && a.type == b.type &&
           a.useAbsoluteBoundsSelectionRange == b.useAbsoluteBoundsSelectionRange &&
           a.useRelativeTextSelectionRange == b.useRelativeTextSelectionRange;
}

// Takes the same fields as operator==; one hashed but not compared could give equal parts
// different hashes.
std::size_t TextPart::hash() const {
    std::size_t seed = 0;
    combine(seed, std::hash<std::u16string>{}(parsedText));
    combine(seed, std::hash<std::u16string>{}(elementText));
    combine(seed, std::hash<std::int64_t>{}(parsedRange.location));
    combine(seed, std::hash<std::int64_t>{}(parsedRange.length));
    combine(seed, std::hash<std::int64_t>{}(elementRange.location));
    combine(seed, std::hash<std::int64_t>{}(elementRange.length));
    combine(seed, std::hash<std::string_view>{}(rawValue(type)));
    combine(seed, std::hash<bool>{}(useAbsoluteBoundsSelectionRange));
    combine(seed, std::hash<bool>{}(useRelativeTextSelectionRange));
    return seed;
}

}  // namespace ContentParser
