/*
 * Reads scalars, digits and emoji out of UTF-16 text with ICU. The scalar and digit readers step
 * through code points, so a surrogate pair counts as one. Emoji are judged per grapheme cluster,
 * so a sequence of several scalars counts once.
 */
#include "Scribora/settings-store/TextExtensions.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <charconv>
#include <memory>
#include <string>

namespace Scribora {

namespace {

bool isEmojiCharacter(std::u16string_view character) {
    if (character.empty()) return false;
    std::size_t offset = 0;
    UChar32 first;
    U16_NEXT(character.data(), offset, character.size(), first);
    if (!u_hasBinaryProperty(first, UCHAR_EMOJI)) return false;
    // The Emoji property alone is not enough, since plain digits have it too: "1" is no emoji, but
    // the keycap form with U+FE0F is.
    if (u_hasBinaryProperty(first, UCHAR_EMOJI_PRESENTATION)) return true;
    return character.find(u'\uFE0F') != std::u16string_view::npos;
}

// Calls `visit` with each extended grapheme cluster of `text`.
template <class Visit>
void forEachCharacter(std::u16string_view text, Visit visit) {
    if (text.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If ICU cannot create the iterator, nothing is visited and emojiCount gives 0.
    if (U_FAILURE(status)) return;
    // Aliases the caller's buffer instead of copying it; false says it need not be
    // null-terminated. Both must stay alive while the iterator is in use.
    const icu::UnicodeString unicode(false, text.data(), static_cast<int32_t>(text.size()));
    characters->setText(unicode);
    int32_t start = characters->first();
    // Boundaries are offsets in UTF-16 units, so they slice the text directly.
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE; start = end, end = characters->next()) {
        visit(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
}

}  // namespace

std::optional<char32_t> firstScalarValue(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t offset = 0;
    UChar32 scalar;
    U16_NEXT(text.data(), offset, text.size(), scalar);
    return static_cast<char32_t>(scalar);
}

std::optional<std::int64_t> integerFromDigits(std::u16string_view text) {
    std::string digits;
    std::size_t offset = 0;
    while (offset < text.size()) {
        UChar32 scalar;
        U16_NEXT(text.data(), offset, text.size(), scalar);
        // Signs and separators are skipped like any other non-digit: "-5" gives 5 and "1.5" gives
        // 15.
        if (u_charType(scalar) != U_DECIMAL_DIGIT_NUMBER) continue;
        // Digits of other scripts pass the filter but do not read as a number.
        if (scalar < '0' || scalar > '9') return std::nullopt;
        digits.push_back(static_cast<char>(scalar));
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number above 9223372036854775807 is reported as an error here and gives none.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool containsEmoji(std::u16string_view text) { return emojiCount(text) > 0; }

std::size_t emojiCount(std::u16string_view text) {
    std::size_t count = 0;
    forEachCharacter(text, [&](std::u16string_view character) {
        if (isEmojiCharacter(character)) ++count;
    });
    return count;
}

}  // namespace Scribora
