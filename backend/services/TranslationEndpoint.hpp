/*
 * Describes a translation call and its answer. RequestParameters carries the sentences with their
 * languages and surrounding context, urlRequest turns them into a request, and ResponseData gives
 * back each source text beside its translation. Answers may be reused from the cache, even between
 * platforms, so nothing in them should depend on the platform that asked.
 */
#pragma once

#include "backend/base/PlatformType.hpp"
#include "backend/networking/Networking.hpp"
#include "backend/services/EndpointRequest.hpp"

#include <optional>
#include <string>
#include <vector>

namespace SRServices {

// Translates sentences (API host). Cached for three days.
struct TranslationEndpoint {
    struct RequestParameters {
        // Absent contexts are sent as "".
        RequestParameters(std::string sourceLang, std::string targetLang, std::optional<std::string> leftContext,
                          std::optional<std::string> rightContext, std::vector<std::string> sentences);

        // English language names ("German").
        std::string sourceLang;
        std::string targetLang;
        // The constructor fills both contexts, yet the members are optional and public: resetting
        // one afterwards removes its key from the body.
        std::optional<std::string> leftContext;
        std::optional<std::string> rightContext;
        // May be empty; the request is then still built, with an empty array.
        std::vector<std::string> sentences;

        platform::foundation::json::Json toJson() const;
    };

    // The answer, read from the object under "data".
    struct ResponseData {
        struct TranslatedTextPayload {
            std::string text;
            std::string translation;
            static TranslatedTextPayload fromJson(const platform::foundation::json::Json& json);
            platform::foundation::json::Json toJson() const;
            // Compares both texts exactly, so a difference in case or white space makes two
            // payloads unequal.
            bool operator==(const TranslatedTextPayload&) const = default;
        };

        // "translatedSentences", "sourceLang" and "targetLang" inside "data".
        std::vector<TranslatedTextPayload> translatedPayload;
        std::string sourceLanguage;
        std::string targetLanguage;

        static ResponseData fromJson(const platform::foundation::json::Json& json);
    };
    using Response = ResponseData;

    // A named constant, so the lifetime has a single definition here and the constructor default
    // follows it.
    static constexpr SRNetworking::CacheTimeToLive kDefaultCacheTTL = kLanguageAnswersCacheTTL;

    // Callers can pass their own lifetime, or std::nullopt to leave the optional empty; leaving
    // the argument out selects the constant above.
    TranslationEndpoint(RequestParameters parameters, SRBase::PlatformType platform,
                        std::optional<SRNetworking::CacheTimeToLive> cacheTTL = kDefaultCacheTTL)
        : parameters(std::move(parameters)), platform(platform), cacheTTL(cacheTTL) {}

    std::string path = "api/utils/translate";
    RequestParameters parameters;
    SRBase::PlatformType platform;
    std::optional<SRNetworking::CacheTimeToLive> cacheTTL;

    platform::foundation::URLRequest urlRequest(const SRNetworking::Networking& client) const;
};

}  // namespace SRServices
