/*
 * Describes one call that asks for several replies at once, without any picked answers. The
 * constructor takes over the parameters, and urlRequest later serialises them for the stored path
 * and platform. The answer wraps a list in a MessageEnvelope, so a missing list and an empty list
 * are two different outcomes that a caller has to tell apart.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/MailSmartReplyRecords.hpp"
#include "backend/services/MessageEnvelope.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SRServices {

// Writes a few ready replies from the thread alone (web host).
struct MailSmartReplyGenerateSentimentReplies {
    struct RequestParameters {
        struct PromptVariables {
            std::string emailThread;
            std::optional<std::string> sender;
            std::optional<std::string> recipients;
            std::optional<std::string> uiLanguage;
            std::optional<std::string> emailLanguage;
            platform::foundation::json::Json toJson() const;
        };

        PromptVariables variables;
        // Sent beside the variables, not inside them; when unset the key is missing from the body.
        std::optional<std::int64_t> promptVersion;

        platform::foundation::json::Json toJson() const;
    };

    // The answer; it shares the endpoint's name.
    using MailSmartReplyGenerateSentimentRepliesResponse = MessageEnvelope<std::vector<MailSmartReplyResponse>>;
    using Response = MailSmartReplyGenerateSentimentRepliesResponse;

    // Only parameters and platform must be given; path keeps its initialiser below, and caching
    // stays at none unless the caller passes another value.
    MailSmartReplyGenerateSentimentReplies(
        RequestParameters parameters, SRBase::PlatformType platform,
        std::optional<SRNetworking::CacheTimeToLive> cacheTTL = SRNetworking::CacheTimeToLive::none)
        : cacheTTL(cacheTTL), parameters(std::move(parameters)), platform(platform) {}

    std::optional<SRNetworking::CacheTimeToLive> cacheTTL;
    // With the closing slash the backend expects.
    std::string path = "api/tamsel/mail-quick-reply/generate-sentiment-replies/";
    RequestParameters parameters;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
