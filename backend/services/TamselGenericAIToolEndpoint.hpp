/*
 * Describes a call that sends a caller's own prompt to a named model and gets plain text back in a
 * MessageEnvelope. The struct has no cacheTTL member, which keeps it from satisfying the
 * CacheableEndpoint concept.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/MessageEnvelope.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace SRServices {

// Runs a prompt on one of the backend's language models (web host). Never cached.
struct TamselGenericAIToolEndpoint {
    struct RequestParameters {
        struct ModelConfiguration {
            std::string modelName;
            float temperature = 1.0f;
            platform::foundation::json::Json toJson() const;
        };

        std::string prompt;
        // Holds the model settings, not values for the prompt text; they are sent under the key
        // "variables".
        ModelConfiguration variables;
        std::optional<std::int64_t> promptVersion;

        platform::foundation::json::Json toJson() const;
    };

    using PromptResponse = MessageEnvelope<std::string>;
    using Response = PromptResponse;

    // Adding a cache lifetime here would change how the endpoint is classified.
    TamselGenericAIToolEndpoint(RequestParameters parameters, SRBase::PlatformType platform)
        : parameters(std::move(parameters)), platform(platform) {}

    std::string path = "api/tamsel/apps-generic-ai-tool/complete";
    RequestParameters parameters;
    SRBase::PlatformType platform;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
