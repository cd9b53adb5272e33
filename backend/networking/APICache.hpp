#pragma once

#include "backend/networking/APICacheStorage.hpp"
#include "platform/foundation/Logger.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace SRNetworking {

// Applies the time-to-live over a storage and writes the cache's log lines.
// Its operations run one at a time, in the order they arrive, from any
// thread. It never throws: a failure of the storage looks like a miss.
class APICache {
public:
    using Clock = std::function<platform::runtime::WallTime()>;

    // `clock` defaults to the platform's calendar clock (virtual in tests).
    explicit APICache(std::shared_ptr<APICacheStorage> storage, Clock clock = {});

    // The entry when it is at most `ttl` seconds old; an older one is removed.
    // Nothing is read for a ttl of 0 or less.
    std::optional<APICacheEntry> entry(const std::string& key, double ttl);
    // Stores `body` with `headers` unless `ttl` is 0 or less. Session cookies
    // are not kept.
    void store(const std::string& body, const platform::foundation::HTTPHeaderFields& headers,
               const std::string& key, double ttl);
    void removeEntry(const std::string& key);
    void removeAll();
    // Removes what was stored more than `ttl` seconds ago (ttl > 0 only).
    void removeExpired(double ttl);

    const std::shared_ptr<APICacheStorage>& storage() const { return storage_; }

private:
    platform::runtime::WallTime now() const;

    std::mutex mutex_;
    std::shared_ptr<APICacheStorage> storage_;
    Clock clock_;
    platform::foundation::Logger log_{"SRNetworking", "Cache"};
};

}  // namespace SRNetworking
