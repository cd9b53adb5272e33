#pragma once

// Update archives as the maker's build would publish them: Ed25519-signed tar
// archives, for the software-update framework's tests.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// An Ed25519 key pair made for the test.
class UpdateSigningKey {
public:
    UpdateSigningKey();
    ~UpdateSigningKey();
    UpdateSigningKey(const UpdateSigningKey&) = delete;
    UpdateSigningKey& operator=(const UpdateSigningKey&) = delete;

    // Base64 of the raw 32-byte public key.
    std::string publicKey() const;
    // Base64 of the signature of `bytes`.
    std::string sign(const std::string& bytes) const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

struct UpdateArchiveEntry {
    std::string name;
    std::string contents;
    std::optional<std::string> linkTarget = std::nullopt;
};

// A tar archive of the entries.
std::string tarArchive(const std::vector<UpdateArchiveEntry>& entries);
// A tar archive of `folder` itself (its name first), links kept as links.
std::string tarArchiveOf(const std::filesystem::path& folder);

}  // namespace test_support
