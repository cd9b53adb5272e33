#pragma once

#include "backend/networking/APICacheEntry.hpp"

#include <optional>
#include <string>

namespace SRNetworking {

// How the cache's log lines name an entry: the first twelve characters of its key.
inline std::string shortCacheKey(const std::string& key) { return key.substr(0, 12); }

// A store of cache entries by key. Never throws: a failing store logs, reads
// as "nothing" and leaves things as they were.
class APICacheStorage {
public:
    virtual ~APICacheStorage() = default;
    virtual std::optional<APICacheEntry> read(const std::string& key) = 0;
    // Replaces any earlier entry under `key`.
    virtual void write(const APICacheEntry& entry, const std::string& key) = 0;
    virtual void remove(const std::string& key) = 0;
};

// A store that can also be cleaned up as a whole.
class APICacheStorageMaintaining : public APICacheStorage {
public:
    virtual void removeAll() = 0;
    // Removes every entry stored before `cutoff`.
    virtual void removeExpired(platform::runtime::WallTime cutoff) = 0;
};

}  // namespace SRNetworking
