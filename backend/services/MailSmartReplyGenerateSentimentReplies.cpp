/*
 * Builds the request for ready replies in two layers: the inner toJson collects the prompt
 * variables, the outer one adds the prompt version around them, and urlRequest sends that body to
 * the endpoint's path.
 */
#include "backend/services/MailSmartReplyGenerateSentimentReplies.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;
using SentimentRepliesEndpoint = MailSmartReplyGenerateSentimentReplies;

json::Json SentimentRepliesEndpoint::RequestParameters::PromptVariables::toJson() const {
    json::Json j{{"emailThread", emailThread}};
    // Unset fields are dropped: with the thread alone the body is
    // {"variables":{"emailThread":"thread"}}.
    json::setIfPresent(j, "sender", sender);
    json::setIfPresent(j, "recipients", recipients);
    json::setIfPresent(j, "uiLanguage", uiLanguage);
    json::setIfPresent(j, "emailLanguage", emailLanguage);
    return j;
}

json::Json SentimentRepliesEndpoint::RequestParameters::toJson() const { return promptRequestBody(variables.toJson(), promptVersion); }

platform::foundation::URLRequest SentimentRepliesEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
