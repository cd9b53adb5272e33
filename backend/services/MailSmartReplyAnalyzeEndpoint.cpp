/*
 * Builds the body of the analyze request in two layers and decodes single reply options. The
 * prompt variables become an object of their own, promptRequestBody wraps it with the version, and
 * the mail content is added beside it.
 */
#include "backend/services/MailSmartReplyAnalyzeEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;
using AnalyzeEndpoint = MailSmartReplyAnalyzeEndpoint;

json::Json AnalyzeEndpoint::RequestParameters::PromptVariables::toJson() const {
    // Starts as an empty object, so with no field set the variables are sent as {} and not as
    // null.
    json::Json j = json::Json::object();
    json::setIfPresent(j, "sender", sender);
    json::setIfPresent(j, "recipients", recipients);
    json::setIfPresent(j, "uiLanguage", uiLanguage);
    return j;
}

json::Json AnalyzeEndpoint::RequestParameters::toJson() const {
    json::Json j = promptRequestBody(variables.toJson(), promptVersion);
    // Content sits next to the variables: {"variables":{"sender":"A"},"content":"Hi"}.
    json::set(j, "content", content);
    return j;
}

AnalyzeEndpoint::ReplyOption AnalyzeEndpoint::ReplyOption::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return ReplyOption{json::required<std::string>(j, "question"), json::required<std::string>(j, "optionA"),
                       json::required<std::string>(j, "optionB")};
}

platform::foundation::URLRequest AnalyzeEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
