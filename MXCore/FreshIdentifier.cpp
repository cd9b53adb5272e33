#include "MXCore/FreshIdentifier.hpp"

#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace MXCore {

platform::foundation::Uuid freshIdentifier() {
    using Bytes = platform::foundation::Uuid::Bytes;
    constexpr std::size_t kBatch = 256;
    thread_local std::array<std::uint8_t, kBatch * sizeof(Bytes)> pool;
    thread_local std::size_t used = kBatch;
    if (used == kBatch) {
        // A predictable identifier is worse than none: fail loudly.
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) {
            throw std::runtime_error("secure random source unavailable");
        }
        used = 0;
    }
    Bytes bytes;
    std::memcpy(bytes.data(), pool.data() + used++ * bytes.size(), bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return platform::foundation::Uuid(bytes);
}

}  // namespace MXCore
