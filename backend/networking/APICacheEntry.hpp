#pragma once

#include "platform/foundation/HTTPHeaderFields.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/runtime/Clock.hpp"

#include <string>

namespace SRNetworking {

// One cached answer: when it was stored, its body exactly as received and its
// header fields.
//
// On disk: {"insertedAt": <seconds since 2001-01-01T00:00:00Z>, "payload":
// <body in padded base64>, "headers": {<name>: <value>, ...}}.
struct APICacheEntry {
    platform::runtime::WallTime insertedAt;
    std::string payload;
    platform::foundation::HTTPHeaderFields headers;

    // All three keys required; a payload that is not canonical base64 does not decode.
    static APICacheEntry fromJson(const platform::foundation::json::Json& json);
    platform::foundation::json::Json toJson() const;

    bool operator==(const APICacheEntry&) const = default;
};

// Seconds between the reference date 2001-01-01T00:00:00Z and `time`.
double secondsSinceReferenceDate(platform::runtime::WallTime time);
platform::runtime::WallTime dateFromSecondsSinceReferenceDate(double seconds);

}  // namespace SRNetworking
