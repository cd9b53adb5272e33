#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Scribora {

// Which checking server is used.
class ServerType {
public:
    enum Case : std::uint8_t {
        cloud,  // the maker's checking service
        local,  // a checking server on the developer's machine; analytics and crash reports off
        other,  // the server at customServerUrl
    };

    constexpr ServerType(Case value) : value_(value) {}
    // Exact and case-sensitive.
    static std::optional<ServerType> fromRawValue(std::string_view rawValue);
    static const std::array<ServerType, 3>& allCases();

    std::string_view rawValue() const;

    constexpr Case value() const { return value_; }
    friend constexpr bool operator==(ServerType, ServerType) = default;

private:
    Case value_;
};

}  // namespace Scribora

template <>
struct std::hash<Scribora::ServerType> {
    std::size_t operator()(Scribora::ServerType type) const noexcept { return type.value(); }
};
