#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace SRNetworking {

// `delete_`: "delete" is a reserved word; its raw value is still "DELETE".
enum class HTTPMethod { get, post, put, patch, delete_, head, options };

// "GET", "POST", ...
std::string_view rawValue(HTTPMethod method);
// Exact, case-sensitive match of a raw value.
std::optional<HTTPMethod> httpMethodFromRawValue(std::string_view rawValue);
const std::array<HTTPMethod, 7>& allHTTPMethods();

}  // namespace SRNetworking

template <>
struct std::hash<SRNetworking::HTTPMethod> {
    std::size_t operator()(SRNetworking::HTTPMethod method) const noexcept {
        return std::hash<std::string_view>()(SRNetworking::rawValue(method));
    }
};
