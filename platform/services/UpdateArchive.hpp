#pragma once

// What the software-update framework does to a downloaded archive before
// anything opens it: check its length and Ed25519 signature, then unpack it
// into a folder of its own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform::services {

struct UpdateArchiveRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UpdateArchiveRefused unless the file has `length` bytes and
// `signature` (base64) is the Ed25519 signature of its bytes under
// `publicKey` (base64 of the 32-byte raw key).
void verifyUpdateArchive(const std::filesystem::path& archive, std::uint64_t length, const std::string& signature,
                         const std::string& publicKey);

// Unpacks the archive (zip or tar) into `destination`, which must not exist
// yet. Refuses absolute names, "..", links that leave the folder and entries
// other than files, folders and links; on a refusal nothing stays.
void unpackUpdateArchive(const std::filesystem::path& archive, const std::filesystem::path& destination);

}  // namespace platform::services
