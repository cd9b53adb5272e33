#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::foundation {

// The user's and the machine's folders, as the desktop lays them out, under
// the root folder (rootDirectory()). Each is created when asked for; each
// throws std::filesystem::filesystem_error when it cannot be.

std::filesystem::path libraryDirectory();             // Library
std::filesystem::path applicationSupportDirectory();  // Library/Application Support
std::filesystem::path cachesDirectory();              // Library/Caches
std::filesystem::path preferencesDirectory();         // Library/Preferences
std::filesystem::path launchAgentsDirectory();        // Library/LaunchAgents
std::filesystem::path logsDirectory();                // Library/Logs
// Library/Group Containers/<group identifier>; throws std::invalid_argument
// for an identifier that is no file name.
std::filesystem::path groupContainerDirectory(const std::string& groupIdentifier);
std::filesystem::path trashDirectory();               // .Trash
std::filesystem::path userApplicationsDirectory();    // Applications
std::filesystem::path localApplicationsDirectory();   // system/Applications, the machine's
std::filesystem::path volumesDirectory();             // system/Volumes
// Downloads: the user's own folder, so it is not created; none when the root
// has none.
std::optional<std::filesystem::path> downloadsDirectory();

// Whether `name` can name a folder or file without leaving its parent.
bool isPlainFileName(const std::string& name);

}  // namespace platform::foundation
