/*
 * Converts server types to and from their stored texts. fromRawValue searches the same list that
 * allCases hands out, so a new case must be added both there and in rawValue's switch.
 */
#include "Scribora/settings-store/ServerType.hpp"

#include "platform/foundation/CaseIterable.hpp"

namespace Scribora {

namespace {
constexpr std::array<ServerType, 3> kAllServerTypes{ServerType::cloud, ServerType::local, ServerType::other};
}  // namespace

const std::array<ServerType, 3>& ServerType::allCases() { return kAllServerTypes; }

std::optional<ServerType> ServerType::fromRawValue(std::string_view rawValue) {
    return platform::foundation::caseWithRawValue(kAllServerTypes, rawValue);
}

std::string_view ServerType::rawValue() const {
    switch (value_) {
    case cloud: return "cloud";
    case local: return "local";
    case other: return "other";
    }
    // Reached only if value_ holds none of the enumerators.
    return "cloud";
}

}  // namespace Scribora
