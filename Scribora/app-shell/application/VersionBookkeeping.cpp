#include "Scribora/app-shell/application/VersionBookkeeping.hpp"

namespace Scribora {

std::optional<VersionUpdate> detectVersionUpdate(const std::optional<std::string>& storedVersion,
                                                 const std::string& currentVersion) {
    if (!storedVersion || *storedVersion == currentVersion || !(*storedVersion < currentVersion)) return std::nullopt;
    return VersionUpdate{*storedVersion, currentVersion};
}

}  // namespace Scribora
