#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace SRBase {

// The client platform named in backend requests; the raw value is its JSON form.
enum class PlatformType { desktop, ios, macOS };

// "desktop-active", "ios-app" or "macos-app".
std::string_view rawValue(PlatformType platform);
// Exact, case-sensitive match of a raw value.
std::optional<PlatformType> platformTypeFromRawValue(std::string_view rawValue);

}  // namespace SRBase

template <>
struct std::hash<SRBase::PlatformType> {
    std::size_t operator()(SRBase::PlatformType platform) const noexcept {
        return std::hash<std::string_view>()(SRBase::rawValue(platform));
    }
};
