/*
 * Escapes text for URLs and reverses it, working on UTF-8. A CharacterSet says which code points
 * may stay; percentEncoded walks the text one code point at a time and writes the bytes of all
 * others as %XX. percentDecoded needs no set: it turns each escape back into a byte and accepts
 * the result only if it is valid UTF-8. The ready-made sets are built once, on first use, and
 * shared.
 */
#include "platform/foundation/PercentEncoding.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace platform::foundation {
namespace {

constexpr std::string_view kAlphaDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kUnreserved = "-._~";
constexpr std::string_view kSubDelims = "!$&'()*+,;=";

CharacterSet unreservedAndSubDelims() {
    return CharacterSet(kAlphaDigits).adding(kUnreserved).adding(kSubDelims);
}

// Takes both cases, although appendEscaped writes capitals only; -1 marks a character that is no
// hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The high four bits come first: 0x2F gives "%2F".
void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

}  // namespace

CharacterSet::CharacterSet(std::string_view asciiCharacters) {
    for (char c : asciiCharacters) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes of 128 and up are ignored, so a set can't be given non-ASCII characters this way.
        if (byte < 128) ascii_.set(byte);
    }
}

// Leaves out ':', '@' and '/', which end the user part of a URL: "a:b" becomes "a%3Ab".
const CharacterSet& CharacterSet::urlUserAllowed() {
    static const CharacterSet set = unreservedAndSubDelims();
    return set;
}

const CharacterSet& CharacterSet::urlPasswordAllowed() {
    static const CharacterSet set = unreservedAndSubDelims();
    return set;
}

// Colons and brackets stay, as an IPv6 host such as "[::1]" needs them.
const CharacterSet& CharacterSet::urlHostAllowed() {
    static const CharacterSet set = unreservedAndSubDelims().adding(":[]");
    return set;
}

const CharacterSet& CharacterSet::urlPathAllowed() {
    static const CharacterSet set = unreservedAndSubDelims().adding(":@/");
    return set;
}

// Keeps '&', '=' and '+', so it suits a whole query. For a single value that may hold them, take
// them out with removing first.
const CharacterSet& CharacterSet::urlQueryAllowed() {
    static const CharacterSet set = unreservedAndSubDelims().adding(":@/?");
    return set;
}

const CharacterSet& CharacterSet::urlFragmentAllowed() {
    static const CharacterSet set = unreservedAndSubDelims().adding(":@/?");
    return set;
}

const CharacterSet& CharacterSet::alphanumerics() {
    static const CharacterSet set = [] {
        CharacterSet alphanumerics(kAlphaDigits);
        // Lets letters, marks and digits beyond ASCII through as well; the URL sets leave this off
        // and so escape all non-ASCII text.
        alphanumerics.unicodeAlphanumerics_ = true;
        return alphanumerics;
    }();
    return set;
}

bool CharacterSet::contains(char32_t codePoint) const {
    if (codePoint < 128) return ascii_.test(codePoint);
    if (!unicodeAlphanumerics_) return false;
    constexpr std::uint32_t kLettersMarksDigits = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    // The category mask has a single bit set, so one AND tests all three groups.
    return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & kLettersMarksDigits) != 0;
}

CharacterSet CharacterSet::adding(std::string_view asciiCharacters) const {
    CharacterSet result = *this;
    result.ascii_ |= CharacterSet(asciiCharacters).ascii_;
    return result;
}

CharacterSet CharacterSet::removing(std::string_view asciiCharacters) const {
    // Works on a copy, so deriving from a shared set leaves it unchanged. The non-ASCII setting
    // carries over.
    CharacterSet result = *this;
    result.ascii_ &= ~CharacterSet(asciiCharacters).ascii_;
    return result;
}

std::string percentEncoded(std::string_view text, const CharacterSet& allowed) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 codePoint;
        // Moves offset past the code point, or past an ill-formed sequence, for which it yields a
        // negative value.
        U8_NEXT(bytes, offset, length, codePoint);
        if (codePoint >= 0 && allowed.contains(static_cast<char32_t>(codePoint))) {
            out.append(text.substr(start, offset - start));
        } else {
            // Escapes byte by byte: "é" is C3 A9 and becomes "%C3%A9" under a URL set. Ill-formed
            // bytes end up here too. A '%' is in none of the ready-made sets, so "50%" becomes
            // "50%25" and decodes back to itself.
            for (std::int32_t i = start; i < offset; ++i) appendEscaped(out, bytes[i]);
        }
    }
    return out;
}

// Gives none for a malformed escape or a result that is not UTF-8, never a partial text. A '+'
// stays a plus and is not read as a space.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be present: in "a%4" the sign is at 1, and 1 + 2 reaches the size of 3.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Checked on the whole result, since one character may span several escapes. "%C3%A9" passes,
    // "%C3" alone does not.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t offset = 0;
    while (offset < length) {
        UChar32 codePoint;
        U8_NEXT(data, offset, length, codePoint);
        if (codePoint < 0) return false;
    }
    return true;
}

}  // namespace platform::foundation
