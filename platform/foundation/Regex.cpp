/*
 * Wraps ICU regular expressions for UTF-16 text. The constructor compiles the pattern once and
 * throws RegexError if ICU refuses it; searches then create a matcher of their own from that
 * shared pattern. firstMatch and allMatches are both built on forEachMatch, which clamps the
 * range, walks the matches and lets the visitor stop it. Positions in results are UTF-16 indexes
 * into the whole text. Searches end quietly on an ICU error, whereas replaceAll throws.
 */
#include "platform/foundation/Regex.hpp"

#include "platform/foundation/Text.hpp"
#include "platform/foundation/ICULength.hpp"

#include <unicode/regex.h>
#include <unicode/utypes.h>

#include <algorithm>

namespace platform::foundation {

// Holds only the immutable pattern. The position of a search lives in the matcher made for each
// call, never here.
struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

uint32_t icuFlags(RegexOptions options) {
    uint32_t flags = 0;
    if (options.contains(RegexOption::caseInsensitive)) flags |= UREGEX_CASE_INSENSITIVE;
    if (options.contains(RegexOption::allowCommentsAndWhitespace)) flags |= UREGEX_COMMENTS;
    if (options.contains(RegexOption::ignoreMetacharacters)) flags |= UREGEX_LITERAL;
    if (options.contains(RegexOption::dotMatchesLineSeparators)) flags |= UREGEX_DOTALL;
    if (options.contains(RegexOption::anchorsMatchLines)) flags |= UREGEX_MULTILINE;
    if (options.contains(RegexOption::useUnicodeWordBoundaries)) flags |= UREGEX_UWORD;
    return flags;
}

// A read-only alias: ICU must not copy the searched text for every call.
icu::UnicodeString alias(std::u16string_view text) {
    // The false says the text need not end in NUL. The result points into the caller's buffer, so
    // that buffer must outlive the string and any matcher using it.
    return icu::UnicodeString(false, text.data(), detail::icuLength(text.size()));
}

struct Region {
    int64_t start;
    int64_t end;
};

Region clampedRegion(std::u16string_view text, TextRange range) {
    const auto size = static_cast<int64_t>(text.size());
    // An invalid range becomes an empty region at the end of the text, not an error.
    if (range.location == kNotFound || range.location < 0 || range.length < 0) return {size, size};
    const int64_t start = std::min(range.location, size);
    // The length is cut to what remains before it is added, so a huge length cannot overflow. With
    // 10 units, location 8 and length 5 give 8 + min(5, 2) = 10.
    const int64_t end = std::min(size, start + std::min(range.length, size - start));
    return {start, end};
}

RegexMatch currentMatch(icu::RegexMatcher& matcher) {
    std::vector<TextRange> ranges;
    const int32_t groups = matcher.groupCount();
    ranges.reserve(static_cast<std::size_t>(groups) + 1);
    // Group 0 is the whole match and groupCount leaves it out, hence the inclusive bound and the
    // extra reserved slot.
    for (int32_t group = 0; group <= groups; ++group) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t start = matcher.start(group, status);
        const int32_t end = matcher.end(group, status);
        if (U_FAILURE(status) || start < 0) {
            // A group that took no part still gets an entry, so that the index stays equal to the
            // group number. Matching (a)|(b) against "b" leaves group 1 with this default range
            // and gives group 2 location 0, length 1.
            ranges.push_back(TextRange{});
        } else {
            ranges.push_back(TextRange{start, end - start});
        }
    }
    return RegexMatch(std::move(ranges));
}

}  // namespace

RegexError::RegexError(const std::string& message, std::int64_t offset)
    : std::runtime_error(message), offset_(offset) {}

Regex::Regex(std::u16string_view pattern, RegexOptions options) {
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    // Unlike the searched text, the pattern is copied, so the compiled form does not depend on the
    // caller's buffer.
    const icu::UnicodeString source(pattern.data(), detail::icuLength(pattern.size()));
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(source, icuFlags(options), parseError, status));
    if (U_FAILURE(status) || !compiled) {
        // ICU reports the position as line/offset; with one line the offset is the UTF-16 index.
        int64_t offset = -1;
        if (parseError.offset >= 0) {
            offset = parseError.offset;
            if (parseError.line > 1) {
                int32_t line = 1;
                for (std::size_t index = 0; index < pattern.size(); ++index) {
                    if (pattern[index] == u'\n' && ++line == parseError.line) {
                        offset = static_cast<int64_t>(index) + 1 + parseError.offset;
                        break;
                    }
                }
            }
        }
        throw RegexError(std::string("invalid regular expression: ") + u_errorName(status), offset);
    }
    compiled_ = std::make_shared<const Compiled>(Compiled{std::move(compiled)});
}

Regex::Regex(std::string_view utf8Pattern, RegexOptions options) : Regex(toUtf16(utf8Pattern), options) {}

std::size_t Regex::numberOfCaptureGroups() const {
    UErrorCode status = U_ZERO_ERROR;
    // The count is asked of a matcher without input text; if none can be made the result is 0.
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(status));
    return U_SUCCESS(status) ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

std::optional<std::size_t> Regex::groupNumber(std::string_view name) const {
    UErrorCode status = U_ZERO_ERROR;
    // The length is passed explicitly, so the name need not be NUL-terminated.
    const int32_t number =
        compiled_->pattern->groupNumberFromName(name.data(), detail::icuLength(name.size()), status);
    if (U_FAILURE(status)) return std::nullopt;
    return static_cast<std::size_t>(number);
}

std::optional<RegexMatch> Regex::firstMatch(std::u16string_view text) const {
    return firstMatch(text, TextRange{0, static_cast<int64_t>(text.size())});
}

std::optional<RegexMatch> Regex::firstMatch(std::u16string_view text, TextRange range) const {
    std::optional<RegexMatch> first;
    forEachMatch(text, range, [&](RegexMatch match) {
        first.emplace(std::move(match));
        // Returning false ends the walk after one match; without a match the visitor is not called
        // and the result stays none.
        return false;
    });
    return first;
}

std::vector<RegexMatch> Regex::allMatches(std::u16string_view text) const {
    return allMatches(text, TextRange{0, static_cast<int64_t>(text.size())});
}

std::vector<RegexMatch> Regex::allMatches(std::u16string_view text, TextRange range) const {
    std::vector<RegexMatch> matches;
    forEachMatch(text, range, [&](RegexMatch match) {
        matches.push_back(std::move(match));
        return true;
    });
    return matches;
}

void Regex::forEachMatch(std::u16string_view text, TextRange range,
                         const std::function<bool(RegexMatch)>& visit) const {
    // The matcher refers to this string instead of copying it. Declared first, it is destroyed
    // last.
    const icu::UnicodeString input = alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(input, status));
    if (U_FAILURE(status)) return;
    const Region region = clampedRegion(text, range);
    matcher->region(region.start, region.end, status);
    // After an empty match find moves on by itself, so the loop ends: x* on "abc" matches emptily
    // at 0, 1, 2 and 3. An error status stops the loop like the end of the text, keeping the
    // matches already visited.
    while (U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status)) {
        if (!visit(currentMatch(*matcher))) return;
    }
}

std::u16string Regex::replaceAll(std::u16string_view text, std::u16string_view replacementTemplate) const {
    const icu::UnicodeString input = alias(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(input, status));
    if (U_FAILURE(status)) throw RegexError(u_errorName(status), -1);
    const icu::UnicodeString replacement = alias(replacementTemplate);
    // Works on the whole text. ICU expands $1 or ${name} in the template and treats a backslash as
    // an escape: with (\w+)@(\w+), "$2 at $1" turns "a@b" into "b at a".
    const icu::UnicodeString result = matcher->replaceAll(replacement, status);
    if (U_FAILURE(status)) {
        throw RegexError(std::string("invalid replacement template: ") + u_errorName(status), -1);
    }
    return std::u16string(result.getBuffer(), static_cast<std::size_t>(result.length()));
}

std::u16string Regex::escapedPattern(std::u16string_view literal) {
    static constexpr std::u16string_view kMetacharacters = u"\\^$.|?*+()[]{}-/#&~ \t\n\r";
    std::u16string escaped;
    escaped.reserve(literal.size() * 2);
    for (const char16_t unit : literal) {
        if (kMetacharacters.find(unit) != std::u16string_view::npos) escaped.push_back(u'\\');
        escaped.push_back(unit);
    }
    return escaped;
}

}  // namespace platform::foundation
