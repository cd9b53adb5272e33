#pragma once

#include "backend/networking/APICache.hpp"
#include "backend/networking/Networking.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Executor.hpp"

#include <memory>
#include <mutex>

namespace SRNetworking {

// The HTTP client of one backend host. A call consults the response cache
// (cacheable endpoints with a positive lifetime), goes over the platform's
// shared URL session, is logged, has a 408 or 429 answer repeated (at most
// kMaxRepeats times), and is decoded into the endpoint's answer; only answers
// that decoded are cached. Calls run on the client's own serial executor and
// interleave at their waits; the caller resumes on its own executor.
class HTTPNetworking final : public Networking {
public:
    // Repeats of one call after 408 and 429 answers, together.
    static constexpr int kMaxRepeats = 3;

    // Without a cache.
    explicit HTTPNetworking(platform::foundation::URL baseURL);
    // With a cache over `cacheStorage` (none: no cache, and a default lifetime of 0).
    HTTPNetworking(platform::foundation::URL baseURL, std::shared_ptr<APICacheStorage> cacheStorage,
                   CacheTimeToLive defaultTTL);
    ~HTTPNetworking() override;

    const platform::foundation::URL& baseURL() const { return baseURL_; }

    std::shared_ptr<APICache> cache() const;
    void setCache(std::shared_ptr<APICache> cache);
    CacheTimeToLive defaultTTL() const;
    void setDefaultTTL(CacheTimeToLive ttl);
    // A new cache over `storage`, replacing the old one.
    void configureCache(std::shared_ptr<APICacheStorage> storage, CacheTimeToLive defaultTTL);
    platform::runtime::Task<void> clearCache();
    platform::runtime::Task<void> removeExpiredCacheEntries(CacheTimeToLive ttl);

    using Networking::makeURLRequest;
    platform::foundation::URLRequest makeURLRequest(std::string_view path, HTTPMethod method,
                                                    std::optional<HeaderFields> headers,
                                                    std::optional<platform::foundation::json::Json> parameters)
        const override;

    platform::runtime::Task<HeaderFields> perform(EndpointCall call) override;

    // The shared clients, made on first use on the configured hosts
    // (BackendHosts) with their caches "SRAPICache", "TamselAPICache" and
    // "TamselExperimentAPICache" and a default lifetime of 0.
    static HTTPNetworking& apiClient();
    static HTTPNetworking& tamselClient();
    static HTTPNetworking& tamselExperimentClient();
    // Empties the caches of the API and web host clients. Called at sign-out:
    // the cached answers belong to the user who leaves.
    static platform::runtime::Task<void> clearSharedCaches();

private:
    platform::runtime::Task<HeaderFields> attempt(EndpointCall call, int repeats);
    platform::runtime::Task<HeaderFields> exchange(EndpointCall call, int repeats);
    platform::runtime::Task<HeaderFields> handleErrorStatus(int status, std::string data,
                                                           platform::foundation::HTTPURLResponse response,
                                                           EndpointCall call, int repeats);
    // The call's cache lifetime in seconds when the cache takes part.
    std::optional<double> cacheLifetime(const EndpointCall& call) const;

    platform::foundation::URL baseURL_;
    mutable std::mutex mutex_;
    std::shared_ptr<APICache> cache_;
    CacheTimeToLive defaultTTL_;
    platform::foundation::Logger log_{"SRNetworking", "HTTP"};
    std::unique_ptr<platform::runtime::Executor> executor_;
};

}  // namespace SRNetworking
