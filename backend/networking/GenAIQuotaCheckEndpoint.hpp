/*
 * Describes one GET call as plain data: the fields hold what the request needs, and the nested
 * records mirror the JSON answer. It declares no cacheTTL, so Networking::makeCall leaves the
 * call's lifetime empty and the client goes past its cache.
 */
#pragma once

#include "backend/networking/Networking.hpp"

#include <cstdint>
#include <string>

namespace SRNetworking {

// How many AI commands the signed-in user may still run today. Never cached.
struct GenAIQuotaCheckEndpoint {
    struct Remaining {
        std::int64_t daily = 0;
        static Remaining fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
    };
    struct DataPayload {
        Remaining remaining;
        static DataPayload fromJson(const platform::foundation::json::Json& json);
        platform::foundation::json::Json toJson() const;
    };
    struct ResponseData {
        std::int64_t status = 0;
        DataPayload data;
        static ResponseData fromJson(const platform::foundation::json::Json& json);
    };
    using Response = ResponseData;

    GenAIQuotaCheckEndpoint(std::string userIDToken, SRBase::PlatformType platform)
        : userIDToken(std::move(userIDToken)), platform(platform) {}

    std::string path = "api/quota/ai-command";
    std::string userIDToken;
    // Read by name in Networking::makeCall, which copies it into the call for the spam check that
    // follows a 408.
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const Networking& client) const;
};

}  // namespace SRNetworking
