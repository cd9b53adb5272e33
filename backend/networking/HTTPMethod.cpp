/*
 * Converts between HTTP methods and their wire names, with the switch in rawValue as the single
 * table of names. The reverse lookup walks allHTTPMethods() and compares names, so a new method
 * must be added to both the switch and the array.
 */
#include "backend/networking/HTTPMethod.hpp"

namespace SRNetworking {

std::string_view rawValue(HTTPMethod method) {
    switch (method) {
    case HTTPMethod::get: return "GET";
    case HTTPMethod::post: return "POST";
    case HTTPMethod::put: return "PUT";
    case HTTPMethod::patch: return "PATCH";
    case HTTPMethod::delete_: return "DELETE";
    case HTTPMethod::head: return "HEAD";
    case HTTPMethod::options: return "OPTIONS";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return "GET";
}

const std::array<HTTPMethod, 7>& allHTTPMethods() {
    static constexpr std::array<HTTPMethod, 7> methods{HTTPMethod::get,     HTTPMethod::post, HTTPMethod::put,
                                                       HTTPMethod::patch,   HTTPMethod::delete_,
                                                       HTTPMethod::head,    HTTPMethod::options};
    return methods;
}

std::optional<HTTPMethod> httpMethodFromRawValue(std::string_view text) {
    for (auto method : allHTTPMethods()) {
        if (rawValue(method) == text) return method;
    }
    return std::nullopt;
}

}  // namespace SRNetworking
