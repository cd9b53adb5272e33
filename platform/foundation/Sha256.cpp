#include "platform/foundation/Sha256.hpp"

#include "platform/foundation/CryptoLifetime.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace platform::foundation {

Sha256Digest sha256(std::string_view bytes) {
    keepCryptoLibraryUntilExit();
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("SHA-256 unavailable");
    }
    return digest;
}

std::string sha256Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const auto byte : sha256(bytes)) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

}  // namespace platform::foundation
