#pragma once

#include "backend/networking/APICacheStorage.hpp"
#include "platform/foundation/Logger.hpp"

#include <filesystem>
#include <string>

namespace SRNetworking {

// One JSON file per key in a folder of the user's caches directory. The
// folder is the user's alone (0700) and so is every file (0600): the answers
// can hold account data.
class FileSystemAPICacheStorage final : public APICacheStorageMaintaining {
public:
    // The folder <caches>/<cacheName>, created when missing.
    explicit FileSystemAPICacheStorage(const std::string& cacheName);

    const std::filesystem::path& directoryURL() const { return directory_; }
    // <key>.json, with / \ ? % * | " < > : in the key replaced by "_".
    std::filesystem::path fileURL(const std::string& key) const;

    std::optional<APICacheEntry> read(const std::string& key) override;
    void write(const APICacheEntry& entry, const std::string& key) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    void removeExpired(platform::runtime::WallTime cutoff) override;

private:
    // False (and logged) when the folder cannot be made.
    bool ensureDirectory();
    std::optional<APICacheEntry> decodeFile(const std::filesystem::path& file) const;

    std::filesystem::path directory_;
    platform::foundation::Logger log_{"FileSystemAPICacheStorage", "Cache"};
};

}  // namespace SRNetworking
