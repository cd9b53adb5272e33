/*
 * Sends a translation request through the shared API client and turns the answer into the
 * application's own sentence values, all marked with one submission identifier.
 */
#include "Scribora/backend-service/SRBackendService.hpp"

#include "backend/networking/HTTPNetworking.hpp"
#include "backend/services/TranslationEndpoint.hpp"

namespace Scribora {

namespace runtime = platform::runtime;
using SRServices::TranslatedText;
using SRServices::TranslationEndpoint;

runtime::Task<std::vector<TranslatedText>> SRBackendService::translate(std::vector<std::string> sentences,
                                                                       MXCore::TranslationLanguage from,
                                                                       MXCore::TranslationLanguage to) {
    // The two values passed as none are the contexts around the text; the request still carries
    // them, as empty strings.
    TranslationEndpoint endpoint(
        TranslationEndpoint::RequestParameters(std::string(from.rawValue()), std::string(to.rawValue()), std::nullopt,
                                               std::nullopt, std::move(sentences)),
        SRBase::PlatformType::desktop);
    auto sending = SRNetworking::HTTPNetworking::apiClient().send(std::move(endpoint));
    auto [answer, headers] = co_await sending;

    // Drawn once, outside the loop and after the answer is there, so the sentences of one call can
    // be told from those of a repeated call even when their texts are equal.
    const auto submissionId = platform::foundation::Uuid::random();
    std::vector<TranslatedText> translated;
    translated.reserve(answer.translatedPayload.size());
    for (auto& sentence : answer.translatedPayload) {
        // The texts are moved out of the answer, which is not used afterwards; the order of the
        // sentences stays.
        translated.push_back(TranslatedText{std::move(sentence.text), std::move(sentence.translation), submissionId});
    }
    co_return translated;
}

const platform::foundation::URL& apiBaseURL() { return SRNetworking::HTTPNetworking::apiClient().baseURL(); }

}  // namespace Scribora
