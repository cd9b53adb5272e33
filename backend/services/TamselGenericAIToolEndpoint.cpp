#include "backend/services/TamselGenericAIToolEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;

json::Json TamselGenericAIToolEndpoint::RequestParameters::ModelConfiguration::toJson() const {
    return json::Json{{"modelName", modelName}, {"temperature", jsonNumber(temperature)}};
}

json::Json TamselGenericAIToolEndpoint::RequestParameters::toJson() const {
    json::Json j{{"prompt", prompt}, {"variables", variables.toJson()}};
    json::setIfPresent(j, "promptVersion", promptVersion);
    return j;
}

TamselGenericAIToolEndpoint::PromptResponse TamselGenericAIToolEndpoint::PromptResponse::fromJson(const json::Json& j) {
    if (!j.is_object()) json::throwTypeMismatch(j, "object");
    return PromptResponse{json::optional<std::string>(j, "data"), json::required<std::string>(j, "message"),
                          json::optional<bool>(j, "success"), json::optional<std::int64_t>(j, "statusCode")};
}

platform::foundation::URLRequest TamselGenericAIToolEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
