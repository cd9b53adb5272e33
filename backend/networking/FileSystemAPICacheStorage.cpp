/*
 * Keeps each cache entry as a JSON file, named after its key, in one folder under the user's
 * caches. A write encodes the entry, makes sure of the folder, prepares a file only the user can
 * read and then replaces it atomically. An empty directory_ means there is no caches folder, and
 * the operations then do nothing. There is no lock here: APICache runs its calls to the storage
 * one at a time under its own mutex.
 */
#include "backend/networking/FileSystemAPICacheStorage.hpp"

#include "platform/foundation/FileDescriptor.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/SystemFolders.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace SRNetworking {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kReplacedCharacters = "/\\?%*|\"<>:";
constexpr auto kFolderPermissions = fs::perms::owner_all;
constexpr mode_t kFileMode = 0600;

std::optional<APICacheEntry> decodeEntry(const std::string& bytes) {
    // A damaged or foreign file is a plain miss; the next store replaces it.
    try {
        // Parsing and decoding report damage by throwing, and the broad catch turns either into a
        // miss.
        return APICacheEntry::fromJson(json::parse(bytes));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> readWholeFile(const fs::path& path, std::error_code& error) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        // The stream carries no error code of its own, so errno supplies it, with EIO standing in
        // when errno is zero.
        error = std::error_code(errno ? errno : EIO, std::generic_category());
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file yields an empty string, which does not parse as JSON and so reads as a miss.
    bytes << stream.rdbuf();
    if (stream.bad()) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// The atomic replace keeps the mode of the file it replaces, so a new entry
// starts as an empty file that only the user may read.
void prepareOwnerOnlyFile(const fs::path& path) {
    // There is no O_TRUNC, so an existing entry stays intact until the atomic replace. O_NOFOLLOW
    // makes the open fail when the name is a symbolic link.
    foundation::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (file.get() < 0) throw std::system_error(errno, std::generic_category(), "open " + path.string());
    // The mode given to open counts only for a file it creates, and the umask can reduce it; this
    // also narrows an older file with wider permissions.
    if (::fchmod(file.get(), kFileMode) != 0) throw std::system_error(errno, std::generic_category(), "fchmod");
}

}  // namespace

FileSystemAPICacheStorage::FileSystemAPICacheStorage(const std::string& cacheName) {
    try {
        directory_ = foundation::cachesDirectory() / cacheName;
    } catch (const std::exception& error) {
        // No caches folder at all: every lookup misses and every store fails.
        log_.error("Failed to create cache directory: %@", error);
        // directory_ stays empty, which the other methods test before touching the disk.
        return;
    }
    ensureDirectory();
}

bool FileSystemAPICacheStorage::ensureDirectory() {
    if (directory_.empty()) return false;
    std::error_code error;
    if (!fs::is_directory(directory_, error)) {
        fs::create_directories(directory_, error);
        if (error) {
            log_.error("Failed to create cache directory: %@", error.message());
            return false;
        }
    }
    // Applied on every call, so a folder that already existed with wider access is narrowed to its
    // owner.
    fs::permissions(directory_, kFolderPermissions, fs::perm_options::replace, error);
    return true;
}

fs::path FileSystemAPICacheStorage::fileURL(const std::string& key) const {
    std::string name = key;
    // Path separators are among the replaced characters, so a key cannot reach into another
    // folder. Keys that differ only in replaced characters share a file: "a/b" and "a:b" both give
    // "a_b.json".
    for (auto& character : name) {
        if (kReplacedCharacters.find(character) != std::string_view::npos) character = '_';
    }
    return directory_ / (name + ".json");
}

// Drops the reason for a failed read, so unreadable and undecodable files look the same to
// removeExpired.
std::optional<APICacheEntry> FileSystemAPICacheStorage::decodeFile(const fs::path& file) const {
    std::error_code error;
    auto bytes = readWholeFile(file, error);
    return bytes ? decodeEntry(*bytes) : std::nullopt;
}

std::optional<APICacheEntry> FileSystemAPICacheStorage::read(const std::string& key) {
    if (directory_.empty()) return std::nullopt;
    const auto file = fileURL(key);
    std::error_code error;
    // Tested first so that an ordinary miss does not log a read error.
    if (!fs::exists(file, error)) return std::nullopt;
    auto bytes = readWholeFile(file, error);
    if (!bytes) {
        log_.error("[APICache] ERROR read key=%s… error=%@", shortCacheKey(key), error.message());
        return std::nullopt;
    }
    return decodeEntry(*bytes);
}

void FileSystemAPICacheStorage::write(const APICacheEntry& entry, const std::string& key) {
    std::string bytes;
    try {
        // Encoding comes before any file is touched, so a failure here leaves the earlier entry as
        // it was.
        bytes = entry.toJson().dump();
    } catch (const std::exception& error) {
        log_.error("[APICache] ERROR write key=%s… error=%@", shortCacheKey(key), error);
        return;
    }
    // The folder may have been cleared at sign-out while the client lives on.
    if (!ensureDirectory()) return;
    const auto file = fileURL(key);
    try {
        // Has to precede the atomic write, which takes over this file's mode. If that write then
        // fails for a new key, an empty file can remain; it reads as a miss.
        prepareOwnerOnlyFile(file);
        foundation::atomicWriteFile(file, bytes);
    } catch (const std::exception& error) {
        log_.error("[APICache] ERROR write key=%s… error=%@", shortCacheKey(key), error);
    }
}

void FileSystemAPICacheStorage::remove(const std::string& key) {
    if (directory_.empty()) return;
    const auto file = fileURL(key);
    std::error_code error;
    if (!fs::exists(file, error)) return;
    // A false result without an error means the file was already gone, which is no failure.
    if (!fs::remove(file, error) && error) {
        log_.error("[APICache] ERROR remove key=%s… error=%@", shortCacheKey(key), error.message());
    }
}

void FileSystemAPICacheStorage::removeAll() {
    if (directory_.empty()) return;
    std::error_code error;
    if (!fs::exists(directory_, error)) return;
    // Deletes the folder itself along with its files; the next write creates it again through
    // ensureDirectory.
    fs::remove_all(directory_, error);
    if (error) log_.error("Failed to remove cache files: %@", error.message());
}

void FileSystemAPICacheStorage::removeExpired(platform::runtime::WallTime cutoff) {
    if (directory_.empty()) return;
    std::error_code error;
    fs::directory_iterator items(directory_, error);
    if (error) return;
    for (const auto& item : items) {
        if (item.path().extension() != ".json") continue;
        const auto entry = decodeFile(item.path());
        // A file that does not decode has no known age and is kept. An entry stored exactly at the
        // cutoff also stays, matching APICache, where an age equal to the ttl is still fresh: with
        // a ttl of 60, one aged 60 seconds survives and one aged 61 goes.
        if (!entry || entry->insertedAt >= cutoff) continue;
        if (!fs::exists(item.path(), error)) continue;
        if (!fs::remove(item.path(), error) && error) {
            log_.error("Failed to remove expired cache file: %@", error.message());
        }
    }
}

}  // namespace SRNetworking
