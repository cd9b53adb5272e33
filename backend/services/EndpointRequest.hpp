#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace SRServices {

// The two header fields every endpoint record sends itself: platform-type
// (the platform's raw value) and sr-product.
SRNetworking::HeaderFields endpointHeaders(SRBase::PlatformType platform);

// The request of every endpoint record here: a POST of `body` to `path`
// with the endpoint headers (the client adds Content-Type).
platform::foundation::URLRequest makeEndpointRequest(const SRNetworking::Networking& client, std::string_view path,
                                                     SRBase::PlatformType platform,
                                                     const platform::foundation::json::Json& body);

// The body of the web host's prompt endpoints: the prompt's "variables" and,
// when one is pinned, its "promptVersion".
platform::foundation::json::Json promptRequestBody(platform::foundation::json::Json variables,
                                                   const std::optional<std::int64_t>& promptVersion);

// How long the API host's language answers are kept: three days.
inline constexpr SRNetworking::CacheTimeToLive kLanguageAnswersCacheTTL{259200};

// A 32-bit number as JSON in its own shortest form (0.4f is written 0.4).
platform::foundation::json::Json jsonNumber(float value);

}  // namespace SRServices
