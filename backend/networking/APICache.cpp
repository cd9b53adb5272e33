#include "backend/networking/APICache.hpp"

#include <chrono>

namespace SRNetworking {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;

namespace {

// Whole seconds, the fraction dropped.
long wholeSeconds(double seconds) { return static_cast<long>(seconds); }

}  // namespace

APICache::APICache(std::shared_ptr<APICacheStorage> storage, Clock clock)
    : storage_(std::move(storage)), clock_(std::move(clock)) {}

runtime::WallTime APICache::now() const { return clock_ ? clock_() : runtime::wallNow(); }

std::optional<APICacheEntry> APICache::entry(const std::string& key, double ttl) {
    if (ttl <= 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto found = storage_->read(key);
    if (!found) {
        log_.info("[APICache] MISS(key not found) key=%s… ttl=%lds", shortCacheKey(key), wholeSeconds(ttl));
        return std::nullopt;
    }
    // An entry from the future (the clock was set back) counts as fresh, unless
    // it lies further ahead than its lifetime: no clock error explains that,
    // and a damaged or planted entry would otherwise stay for centuries.
    const double age = std::chrono::duration<double>(now() - found->insertedAt).count();
    if (age <= ttl && age >= -ttl) {
        log_.info("[APICache] HIT key=%s… age=%lds ttl=%lds", shortCacheKey(key), wholeSeconds(age), wholeSeconds(ttl));
        return found;
    }
    log_.info("[APICache] EXPIRED key=%s… age=%lds ttl=%lds -> removing", shortCacheKey(key), wholeSeconds(age),
              wholeSeconds(ttl));
    storage_->remove(key);
    return std::nullopt;
}

void APICache::store(const std::string& body, const foundation::HTTPHeaderFields& headers, const std::string& key,
                     double ttl) {
    if (ttl <= 0) return;
    std::lock_guard lock(mutex_);
    APICacheEntry entry{now(), body, headers};
    // A session cookie is the user's secret, not part of the answer.
    entry.headers.remove("Set-Cookie");
    storage_->write(entry, key);
    log_.info("[APICache] SAVE key=%s… size=%ldB ttl=%lds", shortCacheKey(key), static_cast<long>(body.size()),
              wholeSeconds(ttl));
}

void APICache::removeEntry(const std::string& key) {
    std::lock_guard lock(mutex_);
    storage_->remove(key);
}

void APICache::removeAll() {
    std::lock_guard lock(mutex_);
    if (auto* maintaining = dynamic_cast<APICacheStorageMaintaining*>(storage_.get())) maintaining->removeAll();
}

void APICache::removeExpired(double ttl) {
    if (ttl <= 0) return;
    std::lock_guard lock(mutex_);
    if (auto* maintaining = dynamic_cast<APICacheStorageMaintaining*>(storage_.get())) {
        const auto lifetime = std::chrono::duration_cast<runtime::WallTime::duration>(std::chrono::duration<double>(ttl));
        maintaining->removeExpired(now() - lifetime);
    }
}

}  // namespace SRNetworking
