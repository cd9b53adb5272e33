/*
 * Makes, parses and prints 16-byte identifiers. Parsing and printing share one layout of 36
 * characters, so text from uuidString() parses back to an equal value, while lower-case input
 * comes out in upper case. Generation throws when it gets no random bytes, whereas parsing reports
 * bad text as an empty optional.
 */
#include "platform/foundation/Uuid.hpp"

#include "platform/foundation/CryptoLifetime.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace platform::foundation {

namespace {

constexpr std::size_t kTextLength = 36;

bool isDashPosition(std::size_t index) { return index == 8 || index == 13 || index == 18 || index == 23; }

// Returns 0 to 15, or -1 for a character that is no hex digit, which parse() tests before it
// combines two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Uuid Uuid::random() {
    keepCryptoLibraryUntilExit();
    Bytes bytes{};
    // A predictable identifier is worse than none: fail loudly.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("secure random source unavailable");
    }
    // The masks keep the random low bits and fix the high ones: 0xFF becomes 0x4F here and 0xBF in
    // the next step.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != kTextLength) return std::nullopt;
    Bytes bytes{};
    std::size_t byteIndex = 0;
    // The step varies: one for a dash, two for a digit pair. Each group has an even number of
    // digits, so a pair starts at 34 at the latest and index + 1 stays inside the text.
    for (std::size_t index = 0; index < kTextLength;) {
        if (isDashPosition(index)) {
            if (text[index] != '-') return std::nullopt;
            ++index;
            continue;
        }
        const int high = hexValue(text[index]);
        const int low = hexValue(text[index + 1]);
        if (high < 0 || low < 0 || isDashPosition(index + 1)) return std::nullopt;
        // "E6" gives 14 << 4 | 6 = 230. The 32 digits fill exactly 16 bytes.
        bytes[byteIndex++] = static_cast<std::uint8_t>(high << 4 | low);
        index += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kTextLength);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // Dashes go before bytes 4, 6, 8 and 10, which puts them at text positions 8, 13, 18 and
        // 23.
        if (index == 4 || index == 6 || index == 8 || index == 10) text.push_back('-');
        text.push_back(kDigits[bytes_[index] >> 4]);
        text.push_back(kDigits[bytes_[index] & 0x0F]);
    }
    return text;
}

}  // namespace platform::foundation
