#include "platform/foundation/SystemFolders.hpp"

#include "platform/foundation/FileLocations.hpp"

#include <stdexcept>

namespace platform::foundation {

namespace {

std::filesystem::path folderUnderRoot(const std::filesystem::path& relative) {
    std::filesystem::path folder = rootDirectory() / relative;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::filesystem::path libraryDirectory() { return folderUnderRoot("Library"); }
std::filesystem::path applicationSupportDirectory() { return folderUnderRoot("Library/Application Support"); }
std::filesystem::path cachesDirectory() { return folderUnderRoot("Library/Caches"); }
std::filesystem::path preferencesDirectory() { return folderUnderRoot("Library/Preferences"); }
std::filesystem::path launchAgentsDirectory() { return folderUnderRoot("Library/LaunchAgents"); }
std::filesystem::path logsDirectory() { return folderUnderRoot("Library/Logs"); }

std::filesystem::path groupContainerDirectory(const std::string& groupIdentifier) {
    if (!isPlainFileName(groupIdentifier)) throw std::invalid_argument("invalid group identifier: " + groupIdentifier);
    return folderUnderRoot(std::filesystem::path("Library/Group Containers") / groupIdentifier);
}

std::filesystem::path trashDirectory() { return folderUnderRoot(".Trash"); }
std::filesystem::path userApplicationsDirectory() { return folderUnderRoot("Applications"); }
std::filesystem::path localApplicationsDirectory() { return folderUnderRoot("system/Applications"); }
std::filesystem::path volumesDirectory() { return folderUnderRoot("system/Volumes"); }

std::optional<std::filesystem::path> downloadsDirectory() {
    const std::filesystem::path folder = rootDirectory() / "Downloads";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace platform::foundation
