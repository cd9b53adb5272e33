#pragma once

// PlatformType in JSON: its raw value as a bare string ("desktop-active").

#include "backend/base/PlatformType.hpp"
#include "platform/foundation/Json.hpp"

#include <string>

template <>
struct platform::foundation::json::Codec<SRBase::PlatformType> {
    static SRBase::PlatformType decode(const Json& value) {
        return decodeRawValue(value, SRBase::platformTypeFromRawValue, "platform type");
    }
    static Json encode(SRBase::PlatformType platform) { return std::string(SRBase::rawValue(platform)); }
};
