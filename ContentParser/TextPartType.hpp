#pragma once

#include "platform/foundation/TextRange.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ContentParser {

// Offsets and lengths of focused editors' text, in UTF-16 code units.
using NSRange = platform::foundation::TextRange;

// How a text part ends, and so which separator follows its text.
enum class TextPartType {
    inline_,      // "inline": runs on into the next part (trailing underscore: a keyword)
    inlineBlock,  // "inlineBlock": ends an inline block
    placeholder,  // "placeholder": stands for content that is not checked
    block,        // "block": ends a paragraph or a line
};

std::string_view rawValue(TextPartType type);
// Exactly the four raw values; nothing for any other text.
std::optional<TextPartType> textPartType(std::string_view rawValue);

// The one-character U+2063 INVISIBLE SEPARATOR.
inline const std::u16string invisibleSeparator = u"\u2063";

// The texts that end the parsed text of each type of part.
struct TextPartSeparators {
    std::u16string inline_;
    std::u16string block;
    std::u16string inlineBlock;
    std::u16string placeholder;

    const std::u16string& separator(TextPartType type) const;
    friend bool operator==(const TextPartSeparators&, const TextPartSeparators&) = default;
};

// "{location, length}", as the platform writes a range.
std::string rangeDescription(NSRange range);

}  // namespace ContentParser
