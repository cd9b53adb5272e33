/*
 * Converts between raw bytes and padded base64 text on top of OpenSSL's block codec. Encoding
 * sizes its output up front and fills it in one call. Decoding first puts the text through a
 * strict shape check, which also counts the padding that must be cut from the decoded block
 * afterwards. Malformed text gives nullopt from the decoder, while input too long for the encoder
 * throws.
 */
#include "platform/foundation/Base64.hpp"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

namespace platform::foundation {

namespace {

bool isAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock skips whitespace and tolerates some padding mistakes, so
// the text is checked here first.
bool isCanonical(std::string_view text, std::size_t& padding) {
    if (text.size() % 4 != 0) return false;
    padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    // A '=' in the next-to-last place needs another after it: "QQ==" counts two, "QQ=A" is
    // refused.
    if (text.size() >= 2 && text[text.size() - 2] == '=') {
        if (padding == 0) return false;
        ++padding;
    }
    // A '=' ahead of the counted padding fails here, so "A===" is refused at index 1.
    for (std::size_t index = 0; index < text.size() - padding; ++index) {
        if (!isAlphabet(text[index])) return false;
    }
    return true;
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Every three bytes become four characters, so this bound keeps the encoded length, too,
    // within the int that EVP_EncodeBlock returns.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) / 4 * 3) {
        throw std::length_error("data too long for base64");
    }
    // Rounds up to whole groups: 4 bytes give 4 * (6 / 3) = 8 characters. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::string base64Encode(std::string_view bytes) {
    return base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::size_t padding = 0;
    if (!isCanonical(text, padding)) return std::nullopt;
    if (text.empty()) return std::string();
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

}  // namespace platform::foundation
