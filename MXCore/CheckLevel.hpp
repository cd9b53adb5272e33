#pragma once

#include "platform/foundation/Json.hpp"

#include <optional>
#include <string_view>

namespace MXCore {

// How picky the engine checks; the raw value is the text the engine understands.
enum class CheckLevel { normal, picky, hiddenPicky };

std::string_view rawValue(CheckLevel level);
std::optional<CheckLevel> checkLevelFromRawValue(std::string_view rawValue);

}  // namespace MXCore

template <>
struct platform::foundation::json::Codec<MXCore::CheckLevel> {
    static MXCore::CheckLevel decode(const Json& value);
    static Json encode(MXCore::CheckLevel level);
};
