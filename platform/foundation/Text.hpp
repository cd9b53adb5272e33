#pragma once

// UTF-16 text helpers. User text lives as std::u16string so that offsets match
// the platform's; UTF-8 is only the edge form (JSON, logs, files).

#include "platform/foundation/Regex.hpp"
#include "platform/foundation/TextRange.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// Ill-formed input (bad UTF-8 bytes, unpaired surrogates) becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// User-perceived characters (extended grapheme clusters).
std::size_t graphemeCount(std::u16string_view text);
std::size_t graphemeCount(std::string_view utf8);
// The first `count` user-perceived characters (all of a shorter text).
std::u16string_view graphemePrefix(std::u16string_view text, std::size_t count);

// Full Unicode case mapping with root-locale rules, whatever the process locale is.
std::u16string lowercased(std::u16string_view text);
std::u16string uppercased(std::u16string_view text);
std::string lowercased(std::string_view utf8);
std::string uppercased(std::string_view utf8);

// Space separators, tab, line and paragraph separators, U+000A-U+000D and U+0085.
bool isWhitespaceOrNewline(char32_t codePoint);
std::u16string trimmingWhitespaceAndNewlines(std::u16string_view text);
std::string trimmingWhitespaceAndNewlines(std::string_view utf8);

// Where `target` first occurs in `text` when case and diacritics are ignored
// ("Résumé" finds "RESUME"): a collation search at primary strength in the
// root locale. Offsets in UTF-16 units of `text`; none for an empty target.
std::optional<TextRange> rangeIgnoringCaseAndDiacritics(std::u16string_view text, std::u16string_view target);

}  // namespace platform::foundation
