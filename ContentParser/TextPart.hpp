#pragma once

// One run of text of a focused editor: the text sent for checking (parsed
// text) tied to the accessibility element it came from and to that element's
// own text, with the log of replacements made in the parsed text so that
// ranges map both ways.

#include "ContentParser/TextPartType.hpp"
#include "platform/accessibility/AXUIElement.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ContentParser {

using platform::accessibility::AXUIElement;

class TextPart {
public:
    // One replacement made in the parsed text.
    struct Edit {
        NSRange originalRange;  // relative to the part's parsed text just before the replacement
        std::int64_t replacementLength;
        std::int64_t delta;  // replacementLength minus the length of originalRange

        friend bool operator==(const Edit&, const Edit&) = default;
    };

    // Missing element text or role are read from the element (value and role
    // in one request when both are missing). The parsed text is `parsedText`
    // (or the element text) followed by the type's separator, with the
    // control-character replacements.
    TextPart(AXUIElement element, std::optional<std::u16string> elementText, std::optional<std::u16string> parsedText,
             std::int64_t elementLocation, std::int64_t parsedLocation, std::optional<std::string> elementRole,
             TextPartType type, const TextPartSeparators& separators, bool useAbsoluteBoundsSelectionRange = false,
             bool useRelativeTextSelectionRange = false, bool isVisible = true);

    // Fixed once made.
    AXUIElement element;
    std::optional<std::string> elementRole;
    std::u16string elementText;
    // Changed through the operations below.
    NSRange elementRange;
    std::u16string parsedText;
    NSRange parsedRange;
    std::vector<Edit> editLog;
    std::u16string separator;
    TextPartType type;
    bool useAbsoluteBoundsSelectionRange;
    bool useRelativeTextSelectionRange;
    bool isVisible;

    void setType(TextPartType newType, const TextPartSeparators& separators);
    // `range` is in UTF-16 offsets of the parsed text; an end past the text is cut there.
    void replaceParsedText(NSRange range, std::u16string_view replacement);
    // Each range is taken in the text as it stands when its turn comes.
    void replaceParsedText(const std::vector<NSRange>& ranges, std::u16string_view replacement);
    void replaceParsedText(std::u16string_view occurrencesOf, std::u16string_view replacement);
    // Everything before the separator, as one edit.
    void replaceParsedText(std::u16string_view replacement);
    void offset(std::int64_t amount);

    // A range of the tree's parsed text to the element side and back. The
    // result never leaves the part; a not-found location gives a not-found range.
    NSRange elementRangeForParsedRange(NSRange parsedRange) const;
    NSRange parsedRangeForElementRange(NSRange elementRange) const;

    static std::u16string replacingControlCharacters(std::u16string_view text);

    std::string description() const;
    // Texts, ranges, type and the two selection-range flags; not the element,
    // role, edit log, separator or visibility.
    friend bool operator==(const TextPart& a, const TextPart& b);
    std::size_t hash() const;
};

}  // namespace ContentParser

template <>
struct std::hash<ContentParser::TextPart> {
    std::size_t operator()(const ContentParser::TextPart& part) const noexcept { return part.hash(); }
};
