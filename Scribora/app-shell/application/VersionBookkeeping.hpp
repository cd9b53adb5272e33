#pragma once

// Whether this start follows an update: the stored version differs from the
// running one and sorts before it as plain text (so 1.9.0 to 1.10.0 does not
// count; versions are compared as the analytics always compared them).

#include <optional>
#include <string>

namespace Scribora {

struct VersionUpdate {
    std::string previousVersion;
    std::string version;
    bool operator==(const VersionUpdate&) const = default;
};

std::optional<VersionUpdate> detectVersionUpdate(const std::optional<std::string>& storedVersion,
                                                 const std::string& currentVersion);

}  // namespace Scribora
