#pragma once

#include "platform/foundation/PropertyValue.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace Scribora {

// The helper applications that launchd starts for the user: a copy of the
// helper bundle in the application's Application Support folder and a
// per-user launch agent pointing at it. Main thread only.
class LaunchAgentHelper {
public:
    enum class AgentKind { uninstallHelper, launcher, legacyLauncher };

    // "Scribora Uninstall Helper", "Scribora Launcher", "Launcher".
    static std::string bundleName(AgentKind kind);
    // The launchd label: "com.scribora.desktop.UninstallHelper", ...
    static std::string label(AgentKind kind);

    // Library/LaunchAgents, made when missing and set to 0755 on first use in
    // each process; none when the system gives no Library folder.
    static const std::optional<std::filesystem::path>& launchAgentsFolder();
    // The helper bundle inside the main bundle: Contents/Library/LaunchAgents/<name>.app.
    static std::filesystem::path shippedAgentURL(AgentKind kind);
    // Its copy in the application's Application Support folder.
    static std::optional<std::filesystem::path> agentBundleURL(AgentKind kind);
    // LaunchAgents/<label>.plist.
    static std::optional<std::filesystem::path> plistURL(AgentKind kind);

    // The uninstall helper's agent: its label, the copy's executable, never
    // kept alive nor run at load, and watching the installed application's
    // executable and that executable in the Trash.
    static platform::foundation::PropertyValue::Dictionary uninstallHelperPlist();

    // Copies the shipped helper over its copy unless a copy of the same
    // build number is there, then removes the copy's quarantine.
    static void copyAgentBundleToAppSupportFolderIfNeeded(AgentKind kind);
    // Writes the uninstall helper's agent unless an equal one is there.
    static void writeUninstallHelperPlistIfNeeded(const std::filesystem::path& url);
    // Copies, writes and loads the uninstall helper's agent (launchctl is not waited for).
    static void setupUninstallHelper();
    // Removes the agent's property list and its bundle copy; launchd keeps the job.
    static void deleteAgent(AgentKind kind);

    // Forgets the folders worked out, for tests that change the root.
    static void resetForTesting();
};

}  // namespace Scribora
