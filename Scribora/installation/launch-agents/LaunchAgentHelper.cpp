/*
 * Installs and removes the helper agents, each made of a bundle copy in the application's support
 * folder and a property list in LaunchAgents. Setup runs in a fixed order: copy the bundle, write
 * the property list that names the copy's executable, then have launchctl load it. Steps report
 * their own failures and return nothing, so a later step runs even if an earlier one failed. Paths
 * are derived from the agent kind through its bundle name and label, which lets deletion find what
 * setup installed.
 */
#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"

#include "Scribora/installation/launch-agents/InstallHelper.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/services/SystemTools.hpp"

#include <mutex>
#include <system_error>

namespace Scribora {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;
using Dictionary = foundation::PropertyValue::Dictionary;
using Array = foundation::PropertyValue::Array;

namespace {

// Names used in log lines and report locations. They are plain strings, so renaming a method
// doesn't change them.
constexpr const char* kCopyAgent = "copyAgentBundleToAppSupportFolderIfNeeded(for:)";
constexpr const char* kWritePlist = "writeUninstallHelperPlistIfNeeded(to:)";
constexpr const char* kSetup = "setupUninstallHelper()";
constexpr const char* kDeleteAgent = "deleteAgent(_:)";

const foundation::Logger& agentLog() {
    static const foundation::Logger log = appLogger("LaunchAgentHelper");
    return log;
}

// The caller passes __LINE__, because expanding it in here would give the same line for every
// report.
SourceLocation at(const char* function, int line) {
    return {InstallHelper::reportFile("LaunchAgentHelper"), function, line};
}

std::string directoryURL(const fs::path& path) { return foundation::URL::fileURL(path, true).absoluteString(); }
std::string fileURL(const fs::path& path) { return foundation::URL::fileURL(path).absoluteString(); }

// Looks at the item without following it, so a dangling symbolic link counts as present and can be
// replaced or deleted. A failed lookup counts as absent.
bool itemExists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

std::mutex agentsFolderMutex;
// Empty on the outside means not worked out yet; an inner empty value records that there is no
// Library folder, which keeps that failure from being reported on each call.
std::optional<std::optional<fs::path>> agentsFolder;

std::optional<fs::path> makeLaunchAgentsFolder() {
    fs::path library;
    try {
        library = foundation::libraryDirectory();
    } catch (const fs::filesystem_error&) {
        reportAndLogErrorEvent("NoLibraryFolder", "🕶️ Could not get Library folder", at("LaunchAgentHelper", __LINE__));
        return std::nullopt;
    }
    const auto result = library / "LaunchAgents";
    if (!itemExists(result)) {
        std::error_code error;
        if (!fs::create_directory(result, error) && error) {
            reportAndLogError("🕶️ LaunchAgents folder does not exist and can’t be created",
                              fs::filesystem_error("create_directory", result, error), at("LaunchAgentHelper", __LINE__));
        }
    }
    // Applies to a folder that was already there as well as to a new one. Replacing sets the exact
    // bits: 0700 and 0775 both become 0755. A failure is ignored and the path is still returned.
    std::error_code ignored;
    fs::permissions(result, fs::perms(0755), fs::perm_options::replace, ignored);
    return result;
}

// An empty result means the build is unknown, which the caller treats as a reason to copy again.
std::optional<std::int64_t> bundleBuild(const fs::path& path) {
    const auto bundle = foundation::Bundle::open(path);
    if (!bundle) return std::nullopt;
    return buildNumber(*bundle);
}

}  // namespace

std::string LaunchAgentHelper::bundleName(AgentKind kind) {
    switch (kind) {
        case AgentKind::uninstallHelper: return "Scribora Uninstall Helper";
        case AgentKind::launcher: return "Scribora Launcher";
        case AgentKind::legacyLauncher: return "Launcher";
    }
    // Reached only with a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new kind isn't handled.
    return {};
}

// The label is both the Label entry and the file name of the property list. Changing one means
// that deleteAgent no longer finds a list written under the old label.
std::string LaunchAgentHelper::label(AgentKind kind) {
    switch (kind) {
        case AgentKind::uninstallHelper: return "com.scribora.desktop.UninstallHelper";
        case AgentKind::launcher: return "com.scribora.desktop.launcher";
        case AgentKind::legacyLauncher: return "com.scribora.launcher";
    }
    return {};
}

const std::optional<fs::path>& LaunchAgentHelper::launchAgentsFolder() {
    std::lock_guard lock(agentsFolderMutex);
    if (!agentsFolder) agentsFolder = makeLaunchAgentsFolder();
    return *agentsFolder;
}

fs::path LaunchAgentHelper::shippedAgentURL(AgentKind kind) {
    return foundation::Bundle::main().bundlePath() / "Contents" / "Library" / "LaunchAgents" / (bundleName(kind) + ".app");
}

// Gives the path whether or not a copy exists there, for example "Application
// Support/Scribora/Scribora Launcher.app" for the launcher. The first call may create the
// enclosing folder.
std::optional<fs::path> LaunchAgentHelper::agentBundleURL(AgentKind kind) {
    const auto& folder = InstallHelper::appSupportFolder();
    if (!folder) return std::nullopt;
    return *folder / (bundleName(kind) + ".app");
}

std::optional<fs::path> LaunchAgentHelper::plistURL(AgentKind kind) {
    const auto& folder = launchAgentsFolder();
    if (!folder) return std::nullopt;
    return *folder / (label(kind) + ".plist");
}

Dictionary LaunchAgentHelper::uninstallHelperPlist() {
    const auto copy = agentBundleURL(AgentKind::uninstallHelper);
    const std::string executable = "Contents/MacOS/Scribora Uninstall Helper";
    // The installed application's executable, wherever it was installed, and
    // that executable once the whole bundle is in the Trash.
    const std::string mainExecutable = "Scribora.app/Contents/MacOS/Scribora";
    // With KeepAlive and RunAtLoad off, a change to a watched path is what makes launchd start the
    // helper. Moving the application to the Trash affects both paths: the executable disappears
    // from one and appears at the other.
    return Dictionary{
        {"Label", label(AgentKind::uninstallHelper)},
        {"ProgramArguments", Array{copy ? (*copy / executable).string() : executable}},
        {"KeepAlive", false},
        {"RunAtLoad", false},
        {"WatchPaths", Array{(foundation::localApplicationsDirectory() / mainExecutable).string(),
                             (foundation::trashDirectory() / mainExecutable).string()}},
    };
}

void LaunchAgentHelper::copyAgentBundleToAppSupportFolderIfNeeded(AgentKind kind) {
    const auto copy = agentBundleURL(kind);
    if (!copy) return;
    const auto shipped = shippedAgentURL(kind);
    if (itemExists(*copy)) {
        const auto shippedBuild = bundleBuild(shipped);
        const auto copyBuild = bundleBuild(*copy);
        // Only equal builds skip the copy; the order of the numbers doesn't matter. Shipped build
        // 120 replaces an existing copy of build 125 just as it replaces build 110, and an unknown
        // build on either side also leads to a new copy.
        if (shippedBuild && copyBuild && *shippedBuild == *copyBuild) {
            agentLog().info("🕶️ %{public}s > Bundle build %ld already exists at %{public}s", kCopyAgent, *copyBuild,
                            directoryURL(*copy));
            return;
        }
    }
    // The old copy has to go first: fs::copy without an overwrite option fails on files that
    // already exist, and files dropped from the shipped bundle would otherwise stay behind.
    std::error_code ignored;
    fs::remove_all(*copy, ignored);
    std::error_code error;
    // Symbolic links are copied as links; following them would duplicate their targets and change
    // the bundle's layout.
    fs::copy(shipped, *copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        reportAndLogError("🕶️ Could not copy agent", fs::filesystem_error("copy", shipped, *copy, error),
                          at(kCopyAgent, __LINE__));
        return;
    }
    agentLog().info("🕶️ %{public}s > Copied agent to %{public}s", kCopyAgent, directoryURL(*copy));
    // Runs after the copy, since the attribute is removed from the copied item. If the tool can't
    // be started, that is reported and the copy stays in place.
    try {
        InstallHelper::removeQuarantine(copy->string());
    } catch (const std::system_error& failure) {
        reportAndLogError("🕶️ Could not remove quarantine flag from agent bundle", failure, at(kCopyAgent, __LINE__));
    }
}

void LaunchAgentHelper::writeUninstallHelperPlistIfNeeded(const fs::path& url) {
    const foundation::PropertyValue plist(uninstallHelperPlist());
    // Compares parsed values and not file bytes, so a list that differs only in its formatting
    // isn't rewritten.
    if (const auto existing = foundation::readPropertyListFile(url); existing && *existing == plist) {
        agentLog().info("🕶️ %{public}s > Agent Plist already exists at %{public}s", kWritePlist, fileURL(url));
        return;
    }
    // The result of this removal is ignored; a write that then fails is what gets reported.
    std::error_code ignored;
    fs::remove(url, ignored);
    try {
        foundation::atomicWriteFile(url, foundation::encodePropertyList(plist, foundation::PropertyListFormat::xml));
        agentLog().info("🕶️ %{public}s > Wrote agent Plist to %{public}s", kWritePlist, fileURL(url));
    } catch (const std::exception& failure) {
        reportAndLogError("🕶️ Could not generate plist", failure, at(kWritePlist, __LINE__));
    }
}

// The bundle is copied before the agent is loaded because the property list points into that copy.
// Loading is requested on every call, even when both the copy and the list were already up to
// date.
void LaunchAgentHelper::setupUninstallHelper() {
    copyAgentBundleToAppSupportFolderIfNeeded(AgentKind::uninstallHelper);
    const auto plist = plistURL(AgentKind::uninstallHelper);
    if (plist) {
        writeUninstallHelperPlistIfNeeded(*plist);
        // The exception covers only a launchctl that can't be started. Its exit status isn't
        // examined, so the log line below confirms the start of the tool, not a loaded agent.
        try {
            (void)foundation::ProcessRunner::shared().startDetached(
                {platform::services::systemToolPath("/bin/launchctl"), {"load", plist->string()}});
            agentLog().info("🕶️ %{public}s > Launched agent", kSetup);
        } catch (const std::system_error& failure) {
            reportAndLogError("🕶️ Could not launch agent", failure, at(kSetup, __LINE__));
        }
    }
    agentLog().info("🕶️ %{public}s > Complete", kSetup);
}

// The property list and the bundle are handled independently: failing to remove one doesn't stop
// the attempt on the other. An item that is absent is merely logged, so repeating the call for a
// deleted agent reports no error.
void LaunchAgentHelper::deleteAgent(AgentKind kind) {
    if (const auto plist = plistURL(kind); plist && itemExists(*plist)) {
        std::error_code error;
        fs::remove(*plist, error);
        if (error) {
            reportAndLogError("Could not delete agent property list", fs::filesystem_error("remove", *plist, error),
                              at(kDeleteAgent, __LINE__));
        } else {
            agentLog().info("🕶️ %{public}s > Agent property list removed: %{public}s", kDeleteAgent, fileURL(*plist));
        }
    } else {
        agentLog().info("🕶️ %{public}s > No agent property list for: %{public}s", kDeleteAgent, bundleName(kind));
    }
    // The else branch covers two cases, no support folder at all and a folder without this copy.
    if (const auto copy = agentBundleURL(kind); copy && itemExists(*copy)) {
        std::error_code error;
        fs::remove_all(*copy, error);
        if (error) {
            reportAndLogError("🕶️ Could not delete agent bundle in application support",
                              fs::filesystem_error("remove_all", *copy, error), at(kDeleteAgent, __LINE__));
        } else {
            agentLog().info("🕶️ %{public}s > Agent bundle removed: %{public}s", kDeleteAgent, directoryURL(*copy));
        }
    } else {
        agentLog().info("🕶️ %{public}s > No agent bundle in app support for: %{public}s", kDeleteAgent, bundleName(kind));
    }
}

// The inner scope releases this lock before InstallHelper takes its own, so the two aren't held
// together. Both caches are cleared because agent paths are built from both folders. References
// obtained earlier from either folder getter must not be used afterwards.
void LaunchAgentHelper::resetForTesting() {
    {
        std::lock_guard lock(agentsFolderMutex);
        agentsFolder.reset();
    }
    InstallHelper::resetForTesting();
}

}  // namespace Scribora
