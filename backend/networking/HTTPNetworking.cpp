/*
 * Carries out type-erased endpoint calls over HTTP, with caching and repeats. perform() moves to
 * the client's executor and starts attempt(), which runs exchange() and turns whatever it throws
 * into a NetworkingError. exchange() tries the cache, then the network, and hands a status outside
 * 200 to 299 to handleErrorStatus(), which throws or starts another attempt() with a higher count.
 * The cache pointer and default lifetime are guarded by each client's mutex_, the slots of the
 * shared clients by sharedClientsMutex.
 */
#include "backend/networking/HTTPNetworking.hpp"

#include "backend/networking/BackendHosts.hpp"
#include "backend/networking/CommonHeaders.hpp"
#include "backend/networking/ExchangeLog.hpp"
#include "backend/networking/FileSystemAPICacheStorage.hpp"
#include "backend/networking/RequestCacheKeyGenerator.hpp"
#include "backend/networking/SharedClients.hpp"
#include "backend/networking/SpamCheckEndpoint.hpp"
#include "backend/networking/StatusHandling.hpp"
#include "platform/foundation/URLSession.hpp"
#include "platform/runtime/Sleep.hpp"

#include <cmath>
#include <vector>

namespace SRNetworking {

namespace foundation = platform::foundation;
namespace json = foundation::json;
namespace runtime = platform::runtime;

namespace {

using Category = NetworkingError::Category;

// Searches nested arrays and objects too. JSON has no NaN or infinity and dump() writes them as
// null, so without this check {"x": NaN} would be sent as {"x": null}.
bool hasNonFiniteNumber(const json::Json& value) {
    if (value.is_number_float()) return !std::isfinite(value.get<double>());
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (hasNonFiniteNumber(element)) return true;
        }
    }
    return false;
}

// Rethrows to find the type. A NetworkingError comes back as it is and keeps its status and body;
// the others are wrapped with the original as the underlying error, which is where
// underlyingURLError() looks for it.
NetworkingError asNetworkingError(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkingError& error) {
        return error;
    } catch (const json::DecodingError&) {
        return NetworkingError(Category::decodingFailed, failure);
    } catch (const json::Json::exception&) {
        return NetworkingError(Category::decodingFailed, failure);
    } catch (const foundation::URLError&) {
        return NetworkingError(Category::requestFailed, failure);
    } catch (...) {
        return NetworkingError(Category::unknownError, failure);
    }
}

// --- the shared clients ------------------------------------------------------

struct SharedClient {
    const char* cacheName;
    // A pointer to member, so the slot names which host to use while the address itself is read
    // only when the client is made.
    foundation::URL BackendHosts::*host;
    HTTPNetworking* client = nullptr;
};

std::mutex sharedClientsMutex;
SharedClient apiShared{"SRAPICache", &BackendHosts::apiBaseURL};
SharedClient tamselShared{"TamselAPICache", &BackendHosts::tamselBaseURL};
SharedClient experimentShared{"TamselExperimentAPICache", &BackendHosts::tamselExperimentBaseURL};

// Replaced clients stay reachable for the rest of the process.
std::vector<HTTPNetworking*>& retiredClients() {
    // Allocated once and not deleted, so no destructor runs on it at process exit. Call with
    // sharedClientsMutex held, since the vector has no lock of its own.
    static auto* retired = new std::vector<HTTPNetworking*>();
    return *retired;
}

// One lock covers the test and the creation, so two first callers get the same client. The host is
// read only at creation: a changed host takes effect after detail::resetSharedClients() has
// emptied the slot.
HTTPNetworking& sharedClient(SharedClient& slot) {
    std::lock_guard lock(sharedClientsMutex);
    if (!slot.client) {
        slot.client = new HTTPNetworking(BackendHosts::current().*slot.host,
                                         std::make_shared<FileSystemAPICacheStorage>(slot.cacheName),
                                         CacheTimeToLive::none);
    }
    return *slot.client;
}

}  // namespace

void detail::resetSharedClients() {
    std::lock_guard lock(sharedClientsMutex);
    for (auto* slot : {&apiShared, &tamselShared, &experimentShared}) {
        // Kept instead of deleted, because callers may still hold the reference that
        // sharedClient() gave them and calls may still be running on it.
        if (slot->client) retiredClients().push_back(std::exchange(slot->client, nullptr));
    }
}

HTTPNetworking& HTTPNetworking::apiClient() { return sharedClient(apiShared); }
HTTPNetworking& HTTPNetworking::tamselClient() { return sharedClient(tamselShared); }
HTTPNetworking& HTTPNetworking::tamselExperimentClient() { return sharedClient(experimentShared); }

runtime::Task<void> HTTPNetworking::clearSharedCaches() {
    co_await apiClient().clearCache();
    co_await tamselClient().clearCache();
}

// --- the client --------------------------------------------------------------

HTTPNetworking::HTTPNetworking(foundation::URL baseURL) : HTTPNetworking(std::move(baseURL), nullptr, {}) {}

// Relies on the members' declaration order: defaultTTL_ tests cache_ and the executor's name reads
// baseURL_, as both parameters have been moved from by then.
HTTPNetworking::HTTPNetworking(foundation::URL baseURL, std::shared_ptr<APICacheStorage> cacheStorage,
                               CacheTimeToLive defaultTTL)
    : baseURL_(std::move(baseURL)),
      cache_(cacheStorage ? std::make_shared<APICache>(std::move(cacheStorage)) : nullptr),
      defaultTTL_(cache_ ? defaultTTL : CacheTimeToLive::none),
      executor_(std::make_unique<runtime::Executor>("HTTPNetworking " + baseURL_.absoluteString())) {}

// executor_ is declared last and therefore destroyed first, while the cache, the mutex and the
// logger still exist. Keep it last.
HTTPNetworking::~HTTPNetworking() = default;

// Gives a shared copy, so a running call keeps its cache alive even when setCache() or
// configureCache() replaces it.
std::shared_ptr<APICache> HTTPNetworking::cache() const {
    std::lock_guard lock(mutex_);
    return cache_;
}

void HTTPNetworking::setCache(std::shared_ptr<APICache> cache) {
    std::lock_guard lock(mutex_);
    cache_ = std::move(cache);
}

CacheTimeToLive HTTPNetworking::defaultTTL() const {
    std::lock_guard lock(mutex_);
    return defaultTTL_;
}

void HTTPNetworking::setDefaultTTL(CacheTimeToLive ttl) {
    std::lock_guard lock(mutex_);
    defaultTTL_ = ttl;
}

void HTTPNetworking::configureCache(std::shared_ptr<APICacheStorage> storage, CacheTimeToLive defaultTTL) {
    std::lock_guard lock(mutex_);
    cache_ = std::make_shared<APICache>(std::move(storage));
    defaultTTL_ = defaultTTL;
}

runtime::Task<void> HTTPNetworking::clearCache() {
    co_await runtime::hopTo(*executor_);
    // Looked up after the hop, so the cache in place at that moment is the one emptied. The mutex
    // is held only while the pointer is copied, not during the removal.
    if (auto current = cache()) current->removeAll();
}

runtime::Task<void> HTTPNetworking::removeExpiredCacheEntries(CacheTimeToLive ttl) {
    co_await runtime::hopTo(*executor_);
    if (auto current = cache()) current->removeExpired(ttl.seconds);
}

foundation::URLRequest HTTPNetworking::makeURLRequest(std::string_view path, HTTPMethod method,
                                                      std::optional<HeaderFields> headers,
                                                      std::optional<json::Json> parameters) const {
    // A closing slash is part of some paths; the append would drop it.
    const bool isDirectory = !path.empty() && path.back() == '/';
    // Takes off one slash and lets the flag carry it: "a/b/" is appended as "a/b" with isDirectory
    // true.
    if (isDirectory) path.remove_suffix(1);
    foundation::URLRequest request(baseURL_.appendingPathComponent(path, isDirectory),
                                   foundation::URLRequest::kDefaultTimeoutInterval);
    request.setHTTPMethod(std::string(rawValue(method)));

    HeaderFields fields;
    // Set before the caller's headers are copied in, so that a Content-Type of theirs replaces it.
    // Parameters given with another method still become the body, but without this default header.
    if (parameters && (method == HTTPMethod::post || method == HTTPMethod::put || method == HTTPMethod::patch)) {
        fields.set(CommonHeaders::contentType, CommonHeaders::jsonContentType);
    }
    if (headers) {
        for (const auto& [name, value] : *headers) fields.set(name, value);
    }
    for (const auto& [name, value] : fields) request.setValue(value, name);

    if (parameters) {
        try {
            // Thrown inside the try so that it leaves as encodingFailed, like the exception strict
            // dump() throws for text that is not valid UTF-8.
            if (hasNonFiniteNumber(*parameters)) throw std::domain_error("a number in the body is not finite");
            request.setHTTPBody(parameters->dump(-1, ' ', false, json::Json::error_handler_t::strict));
        } catch (...) {
            throw encodingFailure(std::current_exception());
        }
    }
    return request;
}

// Two levels of optional: an empty outer one means the endpoint is not cacheable, an empty inner
// one means the client's default applies. An own lifetime of 60 gives 60.0; no own lifetime on a
// client whose default is 0 gives nothing, and the cache is left out.
std::optional<double> HTTPNetworking::cacheLifetime(const EndpointCall& call) const {
    if (!call.cacheTTL) return std::nullopt;
    const double seconds = call.cacheTTL->value_or(defaultTTL()).seconds;
    if (seconds <= 0) return std::nullopt;
    return seconds;
}

// Awaited tasks are held in locals first throughout (see Networking::send).
runtime::Task<HeaderFields> HTTPNetworking::perform(EndpointCall call) {
    co_await runtime::hopTo(*executor_);
    auto first = attempt(std::move(call), 0);
    co_return co_await first;
}

// Each repeat is a nested attempt, so the error of the last one passes through here once per
// level. It is wrapped at most once, because asNetworkingError() leaves a NetworkingError alone.
runtime::Task<HeaderFields> HTTPNetworking::attempt(EndpointCall call, int repeats) {
    std::exception_ptr failure;
    auto exchanging = exchange(std::move(call), repeats);
    try {
        co_return co_await exchanging;
    } catch (...) {
        failure = std::current_exception();
    }
    throw asNetworkingError(failure);
}

runtime::Task<HeaderFields> HTTPNetworking::exchange(EndpointCall call, int repeats) {
    // Built before the cache is consulted, since the cache key is derived from it, and built anew
    // for each repeat.
    const foundation::URLRequest request = call.urlRequest(*this);

    const auto ttl = cacheLifetime(call);
    // Taken once and used for both lookup and store, so a call that is waiting while the cache is
    // replaced stores where it looked. It is non-null only when ttl has a value, and key is then
    // set too; the dereferences below depend on that.
    const auto cache = ttl ? this->cache() : nullptr;
    std::optional<std::string> key;
    if (cache) {
        key = RequestCacheKeyGenerator::key(request);
        if (auto entry = cache->entry(*key, *ttl)) {
            try {
                call.decode(entry->payload);
                co_return entry->headers;
            } catch (...) {
                // Stored by an older build or damaged: forget it and ask the backend.
                cache->removeEntry(*key);
            }
        }
    }

    auto loading = foundation::URLSession::shared().data(request);
    auto result = co_await loading;
    HeaderFields headers = result.response.allHeaderFields();
    // Logged before the status is examined, so refused answers are logged as well.
    logExchange(log_, request, result.response, result.data);

    const int status = result.response.statusCode();
    if (status < 200 || status > 299) {
        auto handling = handleErrorStatus(status, std::move(result.data), std::move(result.response),
                                          std::move(call), repeats);
        co_return co_await handling;
    }

    // Decoded first, so that the cache only ever holds answers that decode.
    call.decode(result.data);
    if (cache) cache->store(result.data, headers, *key, *ttl);
    co_return headers;
}

runtime::Task<HeaderFields> HTTPNetworking::handleErrorStatus(int status, std::string data,
                                                             foundation::HTTPURLResponse response, EndpointCall call,
                                                             int repeats) {
    // Puts the status, head and body of the refused answer into the error for the caller to
    // inspect.
    const auto rejected = [&](std::string message) {
        return NetworkingError(Category::invalidStatusCode, nullptr, status, std::move(message), response, data);
    };
    // A status that has a failure message is final and throws at once. For the rest, repeats
    // starts at 0 and the limit is 3, so counts 0, 1 and 2 may go on and a fourth refused answer
    // throws.
    if (auto message = statusFailureMessage(status)) throw rejected(*message);
    // The spam check's own time-out does not start another spam check.
    if (repeats >= kMaxRepeats || (status == 408 && call.isSpamCheck)) throw rejected(exhaustedRepeatMessage(status));

    if (status == 408) {
        // Sent through the API client whichever client met the 408. If that is this same client,
        // the inner call can still run, because the executor is free while this one waits.
        auto spamCheck = apiClient().send(SpamCheckEndpoint{"api/auth/spam-check", call.platform});
        bool passed = false;
        try {
            co_await spamCheck;
            passed = true;
        } catch (...) {
        }
        // Whatever made the spam check fail is dropped; the caller sees the original 408 with its
        // own head and body.
        if (!passed) throw rejected("Request timeout");
    } else {
        try {
            const auto delay = retryAfterDelay(response.value("retry-after"));
            if (delay > runtime::Duration::zero()) co_await runtime::sleep(delay);
        } catch (const runtime::CancellationError&) {
            // A cancelled wait ends early; the repeat then fails as cancelled.
        }
    }
    // Goes through the whole exchange again, cache lookup included. The count is shared by 408 and
    // 429 answers.
    auto repeated = attempt(std::move(call), repeats + 1);
    co_return co_await repeated;
}

}  // namespace SRNetworking
