/*
 * Turns the text into the JSON body of a detection request and reads the answer back. The answer
 * is decoded from the outside in: ResponseData takes the status and leaves the inner object to
 * DataPayload.
 */
#include "backend/services/LanguageDetectionEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;

json::Json LanguageDetectionEndpoint::RequestParameters::toJson() const { return json::Json{{"text", text}}; }

LanguageDetectionEndpoint::ResponseData::DataPayload LanguageDetectionEndpoint::ResponseData::DataPayload::fromJson(
    const json::Json& j) {
    // Checked before the members are read, so that an array or a string is reported as the wrong
    // type and not as a missing language.
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return DataPayload{json::required<std::string>(j, "language")};
}

LanguageDetectionEndpoint::ResponseData LanguageDetectionEndpoint::ResponseData::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return ResponseData{json::required<std::int64_t>(j, "status"), json::required<DataPayload>(j, "data")};
}

platform::foundation::URLRequest LanguageDetectionEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
