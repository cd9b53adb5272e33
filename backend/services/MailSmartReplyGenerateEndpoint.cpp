#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;
using Endpoint = MailSmartReplyGenerateEndpoint;

json::Json Endpoint::RequestParameters::PromptVariables::toJson() const {
    json::Json j{{"emailThread", emailThread}, {"answersText", answersText}};
    json::setIfPresent(j, "sender", sender);
    json::setIfPresent(j, "recipients", recipients);
    json::setIfPresent(j, "emailLanguage", emailLanguage);
    return j;
}

json::Json Endpoint::RequestParameters::toJson() const {
    json::Json j{{"variables", variables.toJson()}};
    json::setIfPresent(j, "promptVersion", promptVersion);
    return j;
}

Endpoint::MailSmartReplyGenerateEndpointResponse Endpoint::MailSmartReplyGenerateEndpointResponse::fromJson(
    const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return MailSmartReplyGenerateEndpointResponse{
        json::optional<MailSmartReplyResponse>(j, "data"), json::required<std::string>(j, "message"),
        json::optional<bool>(j, "success"), json::optional<std::int64_t>(j, "statusCode")};
}

platform::foundation::URLRequest Endpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
