#pragma once

// Regular expressions with ICU semantics. Every offset is in UTF-16 code units
// of the searched text.

#include "platform/foundation/TextRange.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::foundation {

class RegexError : public std::runtime_error {
public:
    // `offset` is the UTF-16 offset in the pattern where compiling failed, or -1.
    RegexError(const std::string& message, std::int64_t offset);
    std::int64_t offset() const { return offset_; }

private:
    std::int64_t offset_;
};

enum class RegexOption : std::uint32_t {
    caseInsensitive = 1u << 0,
    allowCommentsAndWhitespace = 1u << 1,
    ignoreMetacharacters = 1u << 2,
    dotMatchesLineSeparators = 1u << 3,
    anchorsMatchLines = 1u << 4,
    useUnicodeWordBoundaries = 1u << 6,
};

class RegexOptions {
public:
    constexpr RegexOptions() = default;
    constexpr RegexOptions(RegexOption option) : bits_(static_cast<std::uint32_t>(option)) {}
    constexpr bool contains(RegexOption option) const {
        return (bits_ & static_cast<std::uint32_t>(option)) != 0;
    }
    friend constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
        RegexOptions result;
        result.bits_ = a.bits_ | b.bits_;
        return result;
    }

private:
    std::uint32_t bits_ = 0;
};

constexpr RegexOptions operator|(RegexOption a, RegexOption b) { return RegexOptions(a) | RegexOptions(b); }

// One match: range 0 is the whole match, range n is capture group n; a group
// that took no part in the match is {kNotFound, 0}.
class RegexMatch {
public:
    explicit RegexMatch(std::vector<TextRange> ranges) : ranges_(std::move(ranges)) {}

    TextRange range() const { return ranges_.front(); }
    TextRange range(std::size_t group) const {
        return group < ranges_.size() ? ranges_[group] : TextRange{};
    }
    std::size_t numberOfRanges() const { return ranges_.size(); }

private:
    std::vector<TextRange> ranges_;
};

class Regex {
public:
    // Throws RegexError when the pattern does not compile.
    explicit Regex(std::u16string_view pattern, RegexOptions options = {});
    explicit Regex(std::string_view utf8Pattern, RegexOptions options = {});

    std::size_t numberOfCaptureGroups() const;
    // The number of a named group `(?<name>...)`, or nullopt.
    std::optional<std::size_t> groupNumber(std::string_view name) const;

    std::optional<RegexMatch> firstMatch(std::u16string_view text) const;
    // Searches only inside `range` (clamped to the text); offsets stay relative to the whole text.
    std::optional<RegexMatch> firstMatch(std::u16string_view text, TextRange range) const;
    std::vector<RegexMatch> allMatches(std::u16string_view text) const;
    std::vector<RegexMatch> allMatches(std::u16string_view text, TextRange range) const;

    // `replacementTemplate` uses $0..$n, ${name} and backslash escapes.
    // Throws RegexError for a template naming a group that does not exist.
    std::u16string replaceAll(std::u16string_view text, std::u16string_view replacementTemplate) const;

    // A pattern matching `literal` exactly.
    static std::u16string escapedPattern(std::u16string_view literal);

private:
    struct Compiled;
    // Calls `visit` for each match in order until it returns false.
    void forEachMatch(std::u16string_view text, TextRange range,
                      const std::function<bool(RegexMatch)>& visit) const;

    std::shared_ptr<const Compiled> compiled_;
};

}  // namespace platform::foundation
