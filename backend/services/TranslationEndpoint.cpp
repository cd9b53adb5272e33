/*
 * Converts translation calls to and from JSON. On the way out, the constructor settles the
 * contexts, toJson builds a flat body and urlRequest posts it; on the way back,
 * ResponseData::fromJson opens the "data" object and decodes the sentences one by one through
 * TranslatedTextPayload.
 */
#include "backend/services/TranslationEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;
using Endpoint = TranslationEndpoint;

// value_or turns a missing context into an empty string here, so toJson finds a value and writes
// the key.
Endpoint::RequestParameters::RequestParameters(std::string sourceLang, std::string targetLang,
                                               std::optional<std::string> leftContext,
                                               std::optional<std::string> rightContext,
                                               std::vector<std::string> sentences)
    : sourceLang(std::move(sourceLang)),
      targetLang(std::move(targetLang)),
      leftContext(std::move(leftContext).value_or("")),
      rightContext(std::move(rightContext).value_or("")),
      sentences(std::move(sentences)) {}

json::Json Endpoint::RequestParameters::toJson() const {
    json::Json j{{"sourceLang", sourceLang}, {"targetLang", targetLang}};
    json::setIfPresent(j, "leftContext", leftContext);
    json::setIfPresent(j, "rightContext", rightContext);
    // Set without a condition: an empty list is sent as [], not left out.
    json::set(j, "sentences", sentences);
    return j;
}

Endpoint::ResponseData::TranslatedTextPayload Endpoint::ResponseData::TranslatedTextPayload::fromJson(
    const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return TranslatedTextPayload{json::required<std::string>(j, "text"), json::required<std::string>(j, "translation")};
}

// Writes the same two keys that fromJson reads; change both together or a payload no longer
// survives the round trip.
json::Json Endpoint::ResponseData::TranslatedTextPayload::toJson() const {
    return json::Json{{"text", text}, {"translation", translation}};
}

Endpoint::ResponseData Endpoint::ResponseData::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    const auto data = json::required<json::Json>(j, "data");
    if (!data.is_object()) json::throwTypeMismatch(data, "object");
    // Errors thrown in this block know only their place inside the inner object; the handler adds
    // "data" to that place. One bad sentence makes the whole answer fail.
    try {
        return ResponseData{json::required<std::vector<TranslatedTextPayload>>(data, "translatedSentences"),
                            json::required<std::string>(data, "sourceLang"),
                            json::required<std::string>(data, "targetLang")};
    } catch (const json::DecodingError& error) {
        throw error.nestedIn("data");
    }
}

platform::foundation::URLRequest Endpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
