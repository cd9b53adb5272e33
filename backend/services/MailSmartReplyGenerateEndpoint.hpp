/*
 * Describes one call that asks for a reply: the prompt variables, the path they are posted to and
 * how long the answer may be cached. The caller fills RequestParameters, the constructor moves
 * them in, and urlRequest builds the request from the members as they stand at that time. The
 * answer is a MessageEnvelope, so decoding can succeed and still yield no reply.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/MailSmartReplyRecords.hpp"
#include "backend/services/MessageEnvelope.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SRServices {

// Writes a reply from the answers the user picked (web host).
struct MailSmartReplyGenerateEndpoint {
    struct RequestParameters {
        struct PromptVariables {
            std::string emailThread;
            // The picked answers' descriptions, a blank line between them.
            std::string answersText;
            std::optional<std::string> sender;
            std::optional<std::string> recipients;
            std::optional<std::string> emailLanguage;
            platform::foundation::json::Json toJson() const;
        };

        PromptVariables variables;
        // When unset, the body has no "promptVersion" key.
        std::optional<std::int64_t> promptVersion;

        platform::foundation::json::Json toJson() const;
    };

    using MailSmartReplyGenerateEndpointResponse = MessageEnvelope<MailSmartReplyResponse>;
    using Response = MailSmartReplyGenerateEndpointResponse;

    // The default is an optional that holds none, which is not the same value as std::nullopt.
    MailSmartReplyGenerateEndpoint(RequestParameters parameters, SRBase::PlatformType platform,
                                   std::optional<SRNetworking::CacheTimeToLive> cacheTTL = SRNetworking::CacheTimeToLive::none)
        : cacheTTL(cacheTTL), parameters(std::move(parameters)), platform(platform) {}

    std::optional<SRNetworking::CacheTimeToLive> cacheTTL;
    std::string path = "api/tamsel/mail-quick-reply/generate";
    RequestParameters parameters;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
