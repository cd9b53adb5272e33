#pragma once

// Any caught error seen as the platform's error objects: a domain, a code and
// user info. Script failures arrive in this shape already; other errors are
// given a domain after their type.

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace MXCore {

struct PlatformErrorObject {
    std::string domain;
    int code = 0;
    nlohmann::json userInfo = nlohmann::json::object();

    friend bool operator==(const PlatformErrorObject&, const PlatformErrorObject&) = default;
};

PlatformErrorObject bridgeToPlatformError(const std::exception_ptr& error);

// The error's own text form.
std::string errorDescription(const std::exception_ptr& error);

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";

}  // namespace MXCore
