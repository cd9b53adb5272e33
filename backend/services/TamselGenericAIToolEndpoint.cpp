/*
 * Serialises a free prompt with its model settings and posts it to the completion path.
 */
#include "backend/services/TamselGenericAIToolEndpoint.hpp"

#include "backend/services/EndpointRequest.hpp"

namespace SRServices {

namespace json = platform::foundation::json;

json::Json TamselGenericAIToolEndpoint::RequestParameters::ModelConfiguration::toJson() const {
    // jsonNumber keeps the short decimal form: 0.4f is sent as 0.4, though widened to double it is
    // about 0.400000006.
    return json::Json{{"modelName", modelName}, {"temperature", jsonNumber(temperature)}};
}

json::Json TamselGenericAIToolEndpoint::RequestParameters::toJson() const {
    json::Json j = promptRequestBody(variables.toJson(), promptVersion);
    // The prompt belongs at the top level, beside "variables".
    json::set(j, "prompt", prompt);
    return j;
}

platform::foundation::URLRequest TamselGenericAIToolEndpoint::urlRequest(const SRNetworking::Networking& client) const {
    return makeEndpointRequest(client, path, platform, parameters.toJson());
}

}  // namespace SRServices
