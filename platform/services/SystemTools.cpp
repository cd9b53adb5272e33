#include "platform/services/SystemTools.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace platform::services {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kOwnTools{{
    {"/usr/bin/hdiutil", "hdiutil"},
    {"/usr/bin/xattr", "xattr"},
    {"/bin/launchctl", "launchctl"},
    {"/sbin/launchd", "launchd"},
    {"/usr/bin/open", "open"},
    {kUpdateInstallerPath, "update-installer"},
}};

std::filesystem::path toolsFolder() {
    // Read at each call, so that a test can point it elsewhere for a while.
    if (const char* folder = std::getenv("SCRIBORA_SYSTEM_TOOLS"); folder && *folder) return folder;
    return SCRIBORA_SYSTEM_TOOLS_DIR;
}

}  // namespace

std::filesystem::path systemToolPath(std::string_view machinePath) {
    for (const auto& [path, name] : kOwnTools) {
        if (path == machinePath) return toolsFolder() / name;
    }
    return std::filesystem::path(machinePath);
}

}  // namespace platform::services
