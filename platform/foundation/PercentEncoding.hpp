#pragma once

// Percent encoding of URL parts. Text is UTF-8; what a part may not hold is
// written as its UTF-8 bytes, each "%" and two upper-case hex digits.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// The characters a URL part may hold as they are. ASCII characters are listed;
// the alphanumeric set also takes every Unicode letter, mark and digit.
class CharacterSet {
public:
    explicit CharacterSet(std::string_view asciiCharacters);

    static const CharacterSet& urlUserAllowed();
    static const CharacterSet& urlPasswordAllowed();
    static const CharacterSet& urlHostAllowed();
    static const CharacterSet& urlPathAllowed();
    static const CharacterSet& urlQueryAllowed();
    static const CharacterSet& urlFragmentAllowed();
    // Unicode letters, marks and digits (general categories L*, M* and N*).
    static const CharacterSet& alphanumerics();

    bool contains(char32_t codePoint) const;
    CharacterSet adding(std::string_view asciiCharacters) const;
    CharacterSet removing(std::string_view asciiCharacters) const;

private:
    CharacterSet() = default;
    std::bitset<128> ascii_;
    bool unicodeAlphanumerics_ = false;
};

// Every character outside `allowed` percent-encoded. Bytes that are not
// well-formed UTF-8 are encoded one by one, so nothing is lost.
std::string percentEncoded(std::string_view text, const CharacterSet& allowed);

// The text with every "%XX" replaced by its byte; nullopt when a "%" is not
// followed by two hex digits or the result is not well-formed UTF-8.
std::optional<std::string> percentDecoded(std::string_view text);

bool isValidUtf8(std::string_view bytes);

}  // namespace platform::foundation
