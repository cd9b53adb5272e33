/*
 * Describes one call that sends a mail thread with optional hints about it and gets back a list of
 * questions. The caller fills RequestParameters, urlRequest turns them into a POST, and the answer
 * is decoded as a message envelope around the list of ReplyOption.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/MessageEnvelope.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SRServices {

// Finds the questions a mail thread asks, with two short answers to each (web host).
struct MailSmartReplyAnalyzeEndpoint {
    struct RequestParameters {
        // A hint that is not set is left out of the JSON; one set to an empty string is still
        // sent.
        struct PromptVariables {
            std::optional<std::string> sender;
            std::optional<std::string> recipients;
            std::optional<std::string> uiLanguage;
            platform::foundation::json::Json toJson() const;
        };

        std::string content;
        PromptVariables variables;
        std::optional<std::int64_t> promptVersion;

        platform::foundation::json::Json toJson() const;
    };

    // All three strings are required: an entry that lacks one, such as optionB, fails to decode
    // and is not filled with an empty string.
    struct ReplyOption {
        std::string question;
        std::string optionA;
        std::string optionB;
        static ReplyOption fromJson(const platform::foundation::json::Json& json);
    };

    using MailQuickReplyOptions = MessageEnvelope<std::vector<ReplyOption>>;
    using Response = MailQuickReplyOptions;

    // Answers are not cached unless the caller passes a lifetime: the default is the value none,
    // not an empty optional.
    MailSmartReplyAnalyzeEndpoint(RequestParameters parameters, SRBase::PlatformType platform,
                                  std::optional<SRNetworking::CacheTimeToLive> cacheTTL = SRNetworking::CacheTimeToLive::none)
        : cacheTTL(cacheTTL), parameters(std::move(parameters)), platform(platform) {}

    std::optional<SRNetworking::CacheTimeToLive> cacheTTL;
    std::string path = "api/tamsel/mail-quick-reply/analyze";
    RequestParameters parameters;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
