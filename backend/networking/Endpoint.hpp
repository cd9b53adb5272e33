#pragma once

// What one backend call is made of, as the HTTP client sees it.
//
// An endpoint record is a plain value with a `platform` field, a nested
// `Response` record (decodable: a static fromJson) and
//     URLRequest urlRequest(const Networking& client) const;
// which builds the whole request through client.makeURLRequest(...). A record
// whose answers may be cached also has an `std::optional<CacheTimeToLive>
// cacheTTL` field; none leaves the lifetime to the client's default.

#include "backend/base/PlatformType.hpp"
#include "backend/networking/CacheTimeToLive.hpp"
#include "backend/networking/DecodableRecord.hpp"
#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <concepts>
#include <functional>
#include <optional>
#include <string>

namespace SRNetworking {

class Networking;

using HeaderFields = platform::foundation::HTTPHeaderFields;

template <class E>
concept Endpoint = requires(const E& endpoint, const Networking& client, const platform::foundation::json::Json& json) {
    typename E::Response;
    { endpoint.platform } -> std::convertible_to<SRBase::PlatformType>;
    { endpoint.urlRequest(client) } -> std::same_as<platform::foundation::URLRequest>;
    { platform::foundation::json::decode<typename E::Response>(json) } -> std::same_as<typename E::Response>;
};

template <class E>
concept CacheableEndpoint = requires(const E& endpoint) {
    { endpoint.cacheTTL } -> std::convertible_to<std::optional<CacheTimeToLive>>;
};

// The answer of a call whose body does not matter: any JSON value decodes,
// an empty body or one that is no JSON does not.
struct EmptyResponse {
    static EmptyResponse fromJson(const platform::foundation::json::Json&) { return {}; }
};

// One call of an endpoint with its type erased, as a client performs it.
struct EndpointCall {
    SRBase::PlatformType platform = SRBase::PlatformType::desktop;
    std::function<platform::foundation::URLRequest(const Networking&)> urlRequest;
    // Set for cacheable endpoints only: their own lifetime, or none for the client's default.
    std::optional<std::optional<CacheTimeToLive>> cacheTTL;
    // Decodes an answer body into the caller's result; throws when it does not decode.
    std::function<void(const std::string& body)> decode;
    // The spam check itself: its own time-out must not start another one.
    bool isSpamCheck = false;
};

}  // namespace SRNetworking
