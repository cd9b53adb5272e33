#include "backend/base/PlatformType.hpp"

namespace SRBase {

std::string_view rawValue(PlatformType platform) {
    switch (platform) {
    case PlatformType::desktop:
        return "desktop-active";
    case PlatformType::ios:
        return "ios-app";
    case PlatformType::macOS:
        return "macos-app";
    }
    return "desktop-active";
}

std::optional<PlatformType> platformTypeFromRawValue(std::string_view text) {
    for (auto platform : {PlatformType::desktop, PlatformType::ios, PlatformType::macOS}) {
        if (rawValue(platform) == text) return platform;
    }
    return std::nullopt;
}

}  // namespace SRBase
