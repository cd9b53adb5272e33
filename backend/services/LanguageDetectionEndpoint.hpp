/*
 * Describes one language detection call as a value: what to send, for which platform, and how long
 * the answer may be kept. The client asks urlRequest for the request and decodes the answer as
 * Response. The lifetime is not written into the request.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/EndpointRequest.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SRServices {

// Which language a text is in (API host). Cached for three days.
struct LanguageDetectionEndpoint {
    struct RequestParameters {
        std::string text;
        platform::foundation::json::Json toJson() const;
    };

    struct ResponseData {
        struct DataPayload {
            std::string language;
            static DataPayload fromJson(const platform::foundation::json::Json& json);
        };

        std::int64_t status = 0;
        DataPayload data;

        static ResponseData fromJson(const platform::foundation::json::Json& json);
    };
    using Response = ResponseData;

    static constexpr SRNetworking::CacheTimeToLive kDefaultCacheTTL = kLanguageAnswersCacheTTL;

    // The default applies only when the argument is left out; passing std::nullopt leaves cacheTTL
    // empty. In the initializers the name in brackets is the argument, not the field, so the text
    // is moved into the record.
    LanguageDetectionEndpoint(RequestParameters parameters, SRBase::PlatformType platform,
                              std::optional<SRNetworking::CacheTimeToLive> cacheTTL = kDefaultCacheTTL)
        : parameters(std::move(parameters)), cacheTTL(cacheTTL), platform(platform) {}

    // Relative, without a leading slash; it is handed to the client as it stands.
    std::string path = "api/utils/detect-language";
    RequestParameters parameters;
    std::optional<SRNetworking::CacheTimeToLive> cacheTTL;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
