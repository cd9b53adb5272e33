#include "MXCore/CheckLevel.hpp"

namespace MXCore {

std::string_view rawValue(CheckLevel level) {
    switch (level) {
    case CheckLevel::normal:
        return "normal";
    case CheckLevel::picky:
        return "picky";
    case CheckLevel::hiddenPicky:
        return "hidden-picky";
    }
    return "normal";
}

std::optional<CheckLevel> checkLevelFromRawValue(std::string_view text) {
    for (auto level : {CheckLevel::normal, CheckLevel::picky, CheckLevel::hiddenPicky}) {
        if (rawValue(level) == text) return level;
    }
    return std::nullopt;
}

}  // namespace MXCore

namespace platform::foundation::json {

MXCore::CheckLevel Codec<MXCore::CheckLevel>::decode(const Json& value) {
    return decodeRawValue(value, MXCore::checkLevelFromRawValue, "a check level");
}

Json Codec<MXCore::CheckLevel>::encode(MXCore::CheckLevel level) { return std::string(MXCore::rawValue(level)); }

}  // namespace platform::foundation::json
