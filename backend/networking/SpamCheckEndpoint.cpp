/*
 * Builds the spam check's request by handing the client the endpoint's path, GET, no body and
 * three headers, of which the platform header alone takes its value from the endpoint.
 */
#include "backend/networking/SpamCheckEndpoint.hpp"

#include "backend/networking/CommonHeaders.hpp"

namespace SRNetworking {

platform::foundation::URLRequest SpamCheckEndpoint::urlRequest(const Networking& client) const {
    const HeaderFields headers{
        {CommonHeaders::contentType, CommonHeaders::lenientContentType},
        {CommonHeaders::platformType, std::string(SRBase::rawValue(platform))},
        {CommonHeaders::product, CommonHeaders::productValue},
    };
    return client.makeURLRequest(path, HTTPMethod::get, headers, std::nullopt);
}

}  // namespace SRNetworking
