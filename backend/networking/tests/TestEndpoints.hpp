/*
 * Supplies small endpoint records for the client's tests. A test changes the public fields it
 * cares about, and the client then calls urlRequest, which turns them into a request; the answer
 * is decoded as Echo unless another type is named.
 */
#pragma once

#include "backend/networking/Networking.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace SRNetworking::testing {

// {"value": "..."}
struct Echo {
    std::string value;
    static Echo fromJson(const platform::foundation::json::Json& json) {
        return Echo{platform::foundation::json::required<std::string>(json, "value")};
    }
};

// A record whose request is whatever the test asks for.
template <class R = Echo>
struct TestEndpoint {
    using Response = R;

    std::string path = "api/test";
    HTTPMethod method = HTTPMethod::post;
    std::optional<platform::foundation::json::Json> body = platform::foundation::json::Json{{"text", "hello"}};
    std::optional<HeaderFields> headers;
    std::optional<std::chrono::milliseconds> timeout;
    SRBase::PlatformType platform = SRBase::PlatformType::desktop;

    platform::foundation::URLRequest urlRequest(const Networking& client) const {
        auto request = client.makeURLRequest(path, method, headers, body);
        // Set on the finished request; without a timeout the request keeps the interval it got
        // from makeURLRequest.
        if (timeout) request.setTimeoutInterval(*timeout);
        return request;
    }
};

// The same request with a lifetime of 60 seconds added, for tests of caching.
template <class R = Echo>
struct CachedTestEndpoint : TestEndpoint<R> {
    std::optional<CacheTimeToLive> cacheTTL = CacheTimeToLive{60};
};

}  // namespace SRNetworking::testing
