/*
 * Turns a reply request into a POST body: the inner toJson builds the prompt variables, the outer
 * one wraps them with the prompt version, and urlRequest passes the result on with path and
 * platform.
 */
#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;
using GenerateEndpoint = MailSmartReplyGenerateEndpoint;

json::Json GenerateEndpoint::RequestParameters::PromptVariables::toJson() const {
    json::Json j{{"emailThread", emailThread}, {"answersText", answersText}};
    // An unset optional leaves its key out, while the two texts above are sent even when empty.
    json::setIfPresent(j, "sender", sender);
    json::setIfPresent(j, "recipients", recipients);
    json::setIfPresent(j, "emailLanguage", emailLanguage);
    return j;
}

json::Json GenerateEndpoint::RequestParameters::toJson() const { return promptRequestBody(variables.toJson(), promptVersion); }

platform::foundation::URLRequest GenerateEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
