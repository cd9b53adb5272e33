#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Scribora {

// The value of the first Unicode scalar; none for an empty text.
std::optional<char32_t> firstScalarValue(std::u16string_view text);

// Every decimal digit of the text, in order, read as one number ("Page 3 of
// 12" -> 312); none without digits, when the number does not fit, or when a
// digit of another script is among them.
std::optional<std::int64_t> integerFromDigits(std::u16string_view text);

// Whether a user-perceived character of the text is an emoji: its first
// scalar has the Emoji property and either is presented as emoji by default
// or is followed by the emoji variation selector (U+FE0F) in the character.
bool containsEmoji(std::u16string_view text);
std::size_t emojiCount(std::u16string_view text);

}  // namespace Scribora
