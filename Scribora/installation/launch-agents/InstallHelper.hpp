#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Scribora {

// What the main application and the uninstall helper keep in the user's
// Application Support folder, and the removal of the download quarantine.
class InstallHelper {
public:
    // The application's own folder, Application Support/Scribora, worked out
    // on first use in each process: a folder of older releases named
    // "ScriBora" is moved there, and the folder is made when missing. None
    // when the system gives no Application Support folder.
    static const std::optional<std::filesystem::path>& appSupportFolder();

    // Removes the quarantine attribute from the item itself (not from what
    // it holds) with the attribute tool, waiting for it. An item without the
    // attribute is no failure; throws std::system_error only when the tool
    // cannot be started.
    static void removeQuarantine(const std::string& path);

    // The file a report of this module names: "Scribora/<name>" in the main
    // application, "Scribora_Uninstall_Helper/<name>" in the uninstall helper.
    static std::string reportFile(std::string_view name);

    // Forgets the folder worked out, for tests that change the root.
    static void resetForTesting();
};

}  // namespace Scribora
