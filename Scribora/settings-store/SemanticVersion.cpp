/*
 * Reads version texts leniently and prints them back as three numbers. parse cuts the text at its
 * dots, passes each piece to parseWholeDecimal and keeps the numbers in order, so a skipped piece
 * moves the later ones forward.
 */
#include "Scribora/settings-store/SemanticVersion.hpp"

#include <charconv>
#include <vector>

namespace Scribora {

namespace json = platform::foundation::json;

SemanticVersion::ParseError::ParseError(std::string_view input)
    : json::DecodingError(json::DecodingError::Kind::dataCorrupted, "a version string", std::string(input)),
      description_("Can't parse version string: " + std::string(input)) {}

std::optional<std::int64_t> parseWholeDecimal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        // Also rejects a second sign, so "+-5" is not read as -5.
        if (c < '0' || c > '9') return std::nullopt;
    }
    // from_chars takes a leading minus but not a plus.
    std::string_view number = text.front() == '+' ? digits : text;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number beyond 64 bits ends up here, as in 9223372036854775808, and parse then skips it
    // like any unreadable piece.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

SemanticVersion SemanticVersion::parse(std::string_view text) {
    std::vector<std::int64_t> numbers;
    std::size_t start = 0;
    // The bound is inclusive; after the last piece start becomes size + 1, which ends the loop
    // even for an empty text.
    while (start <= text.size()) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) dot = text.size();
        std::string_view piece = text.substr(start, dot - start);
        if (!piece.empty()) {
            if (auto number = parseWholeDecimal(piece)) numbers.push_back(*number);
        }
        start = dot + 1;
    }
    if (numbers.empty()) throw ParseError(text);
    SemanticVersion version;
    // "1.x.3" leaves 1 and 3 and reads 1.3.0; a fourth number is ignored.
    version.major = numbers[0];
    if (numbers.size() > 1) version.minor = numbers[1];
    if (numbers.size() > 2) version.patch = numbers[2];
    return version;
}

std::string SemanticVersion::description() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace Scribora
