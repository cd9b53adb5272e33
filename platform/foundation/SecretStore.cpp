#include "platform/foundation/SecretStore.hpp"

#include "platform/foundation/FileLocations.hpp"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include <sys/stat.h>

namespace platform::foundation {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kUserOnlyFolder = fs::perms::owner_all;
constexpr fs::perms kUserOnlyFile = fs::perms::owner_read | fs::perms::owner_write;

std::atomic<int> failuresInstalled{0};

bool failing() { return failuresInstalled.load() > 0; }

// Makes `folder` with user-only access, or gives an existing one that access.
void makeUserOnlyFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::system_error(errno, std::generic_category(), "mkdir");
    }
    if (!fs::is_directory(folder)) throw std::system_error(ENOTDIR, std::generic_category(), "mkdir");
    fs::permissions(folder, kUserOnlyFolder, fs::perm_options::replace);
}

}  // namespace

SecretStore::SecretStore(std::string accessGroup) : accessGroup_(std::move(accessGroup)) {
    if (!isValidGroupName(accessGroup_)) {
        throw SecretStoreError(SecretStoreError::Kind::invalidName, "secret store: invalid access group name");
    }
}

bool SecretStore::isValidGroupName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool SecretStore::isValidItemName(std::string_view name) { return isValidGroupName(name) && name.front() != '.'; }

fs::path SecretStore::folder() const { return rootDirectory() / "Library" / "Keychains" / accessGroup_; }

fs::path SecretStore::itemPath(const std::string& item) const {
    if (!isValidItemName(item)) {
        throw SecretStoreError(SecretStoreError::Kind::invalidName, "secret store: invalid item name");
    }
    return folder() / item;
}

void SecretStore::prepare() const {
    const std::string failure = "secret store: cannot make the folder of access group " + accessGroup_;
    if (failing()) throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
    try {
        const fs::path library = rootDirectory() / "Library";
        fs::create_directories(library);
        makeUserOnlyFolder(library / "Keychains");
        makeUserOnlyFolder(folder());
    } catch (const std::exception&) {
        throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
    }
}

std::optional<std::string> SecretStore::read(const std::string& item) const {
    const fs::path path = itemPath(item);
    const std::string failure = "secret store: cannot read an item of access group " + accessGroup_;
    if (failing()) throw SecretStoreError(SecretStoreError::Kind::unreadable, failure);
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (error || status.type() != fs::file_type::regular) {
        throw SecretStoreError(SecretStoreError::Kind::unreadable, failure);
    }
    std::ifstream file(path, std::ios::binary);
    std::string secret((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || !file.is_open()) throw SecretStoreError(SecretStoreError::Kind::unreadable, failure);
    return secret;
}

void SecretStore::write(const std::string& item, std::string_view secret) const {
    const fs::path path = itemPath(item);
    const std::string failure = "secret store: cannot write an item of access group " + accessGroup_;
    if (failing()) throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
    prepare();
    try {
        atomicWriteFile(path, secret, kUserOnlyFile);
    } catch (const std::exception&) {
        throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
    }
}

void SecretStore::remove(const std::string& item) const {
    const fs::path path = itemPath(item);
    const std::string failure = "secret store: cannot remove an item of access group " + accessGroup_;
    if (failing()) throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
    std::error_code error;
    fs::remove(path, error);
    if (error) throw SecretStoreError(SecretStoreError::Kind::unwritable, failure);
}

SecretStore::ScopedFailure::ScopedFailure() { ++failuresInstalled; }
SecretStore::ScopedFailure::~ScopedFailure() { --failuresInstalled; }

}  // namespace platform::foundation
