/*
 * Holds the steps that the endpoint records share when they build a request. A record makes its
 * body, with promptRequestBody where it has a prompt, and hands it to makeEndpointRequest, which
 * adds the headers and lets the client build the POST.
 */
#include "backend/services/EndpointRequest.hpp"

#include "backend/networking/CommonHeaders.hpp"

#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>

namespace SRServices {

namespace json = platform::foundation::json;
namespace CommonHeaders = SRNetworking::CommonHeaders;

SRNetworking::HeaderFields endpointHeaders(SRBase::PlatformType platform) {
    return SRNetworking::HeaderFields{
        {CommonHeaders::platformType, std::string(SRBase::rawValue(platform))},
        {CommonHeaders::product, CommonHeaders::productValue},
    };
}

platform::foundation::URLRequest makeEndpointRequest(const SRNetworking::Networking& client, std::string_view path,
                                                     SRBase::PlatformType platform, const json::Json& body) {
    return client.makeURLRequest(path, SRNetworking::HTTPMethod::post, endpointHeaders(platform), body);
}

json::Json promptRequestBody(json::Json variables, const std::optional<std::int64_t>& promptVersion) {
    json::Json j{{"variables", std::move(variables)}};
    // Without a version the key is left out, not sent as null.
    json::setIfPresent(j, "promptVersion", promptVersion);
    return j;
}

// Goes through text because a plain cast keeps the float's error: 0.4f would become
// 0.4000000059604645. The shortest text for it is 0.4, which is then read as a double.
json::Json jsonNumber(float value) {
    char buffer[32];
    // One byte is held back for the terminator that strtod needs.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (error != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace SRServices
