#include "platform/foundation/Text.hpp"

#include "platform/foundation/ICULength.hpp"

#include <unicode/brkiter.h>
#include <unicode/ucol.h>
#include <unicode/usearch.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>

namespace platform::foundation {

namespace {

constexpr UChar32 kReplacementCharacter = 0xFFFD;

template <typename Mapping>
std::u16string mapCase(std::u16string_view text, Mapping mapping) {
    if (text.empty()) return {};
    std::u16string result(text.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = mapping(result.data(), detail::icuLength(result.size()), text.data(), detail::icuLength(text.size()),
                             "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.resize(static_cast<std::size_t>(needed));
        status = U_ZERO_ERROR;
        needed = mapping(result.data(), needed, text.data(), detail::icuLength(text.size()), "", &status);
    }
    if (U_FAILURE(status)) return std::u16string(text);
    result.resize(static_cast<std::size_t>(needed));
    return result;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    // UTF-16 never needs more units than UTF-8 has bytes.
    std::u16string result(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(result.data(), detail::icuLength(result.size()), &length, utf8.data(),
                         detail::icuLength(utf8.size()), kReplacementCharacter, nullptr, &status);
    if (U_FAILURE(status)) return {};
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::string toUtf8(std::u16string_view utf16) {
    if (utf16.empty()) return {};
    // At most three bytes per UTF-16 unit (a surrogate pair takes four for two).
    std::string result(utf16.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), detail::icuLength(result.size()), &length, utf16.data(),
                       detail::icuLength(utf16.size()), kReplacementCharacter, nullptr, &status);
    if (U_FAILURE(status)) return {};
    result.resize(static_cast<std::size_t>(length));
    return result;
}

std::size_t graphemeCount(std::u16string_view text) {
    if (text.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.size();
    const icu::UnicodeString aliased(false, text.data(), detail::icuLength(text.size()));
    iterator->setText(aliased);
    std::size_t count = 0;
    iterator->first();
    while (iterator->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

std::size_t graphemeCount(std::string_view utf8) { return graphemeCount(toUtf16(utf8)); }

std::u16string_view graphemePrefix(std::u16string_view text, std::size_t count) {
    if (text.empty() || count == 0) return text.substr(0, 0);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return text.substr(0, count);
    const icu::UnicodeString aliased(false, text.data(), detail::icuLength(text.size()));
    iterator->setText(aliased);
    iterator->first();
    int32_t end = 0;
    for (std::size_t taken = 0; taken < count; ++taken) {
        const int32_t next = iterator->next();
        if (next == icu::BreakIterator::DONE) break;
        end = next;
    }
    return text.substr(0, static_cast<std::size_t>(end));
}

std::u16string lowercased(std::u16string_view text) { return mapCase(text, u_strToLower); }
std::u16string uppercased(std::u16string_view text) { return mapCase(text, u_strToUpper); }
std::string lowercased(std::string_view utf8) { return toUtf8(lowercased(toUtf16(utf8))); }
std::string uppercased(std::string_view utf8) { return toUtf8(uppercased(toUtf16(utf8))); }

bool isWhitespaceOrNewline(char32_t codePoint) {
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85) return true;
    const auto type = u_charType(static_cast<UChar32>(codePoint));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::u16string trimmingWhitespaceAndNewlines(std::u16string_view text) {
    // Every such character is in the BMP, so a surrogate unit is never trimmed.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhitespaceOrNewline(text[begin])) ++begin;
    while (end > begin && isWhitespaceOrNewline(text[end - 1])) --end;
    return std::u16string(text.substr(begin, end - begin));
}

std::string trimmingWhitespaceAndNewlines(std::string_view utf8) {
    return toUtf8(trimmingWhitespaceAndNewlines(toUtf16(utf8)));
}

namespace {

// Made once; a collator whose attributes no longer change may be shared by threads.
const UCollator* primaryCollator() {
    static const UCollator* const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* made = ucol_open("", &status);
        if (U_FAILURE(status)) return static_cast<UCollator*>(nullptr);
        ucol_setStrength(made, UCOL_PRIMARY);
        return made;
    }();
    return collator;
}

}  // namespace

std::optional<TextRange> rangeIgnoringCaseAndDiacritics(std::u16string_view text, std::u16string_view target) {
    const UCollator* collator = primaryCollator();
    if (!collator || target.empty() || text.empty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UStringSearch, decltype(&usearch_close)> search(
        usearch_openFromCollator(reinterpret_cast<const UChar*>(target.data()), detail::icuLength(target.size()),
                                 reinterpret_cast<const UChar*>(text.data()), detail::icuLength(text.size()), collator, nullptr,
                                 &status),
        &usearch_close);
    if (U_FAILURE(status) || !search) return std::nullopt;
    const int32_t start = usearch_first(search.get(), &status);
    if (U_FAILURE(status) || start == USEARCH_DONE) return std::nullopt;
    return TextRange{start, usearch_getMatchedLength(search.get())};
}

}  // namespace platform::foundation
