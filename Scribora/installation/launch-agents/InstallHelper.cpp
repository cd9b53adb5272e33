/*
 * Works out the application's support folder once, keeps it in a mutex-guarded static and hands
 * out references to it. The quarantine removal and the report names stand apart from that cache;
 * the names depend on which bundle the code runs in.
 */
#include "Scribora/installation/launch-agents/InstallHelper.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/services/SystemTools.hpp"

#include <mutex>
#include <system_error>

namespace Scribora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallHelperIdentifier = "com.scribora.desktop.UninstallHelper";

std::mutex appSupportFolderMutex;
// The outer optional says whether the folder was worked out, the inner one whether there is any. A
// failure is therefore remembered too, and is neither retried nor reported again until the reset.
std::optional<std::optional<fs::path>> appSupport;

std::optional<fs::path> makeAppSupportFolder() {
    fs::path applicationSupport;
    try {
        applicationSupport = platform::foundation::applicationSupportDirectory();
    } catch (const fs::filesystem_error&) {
        reportAndLogErrorEvent("NoAppSupportFolder", "Could not get App Support folder",
                               {InstallHelper::reportFile("InstallHelper"), "InstallHelper", __LINE__});
        return std::nullopt;
    }
    const auto result = applicationSupport / "Scribora";
    // Older releases spelt the folder "ScriBora". A folder of the current
    // name is never replaced.
    std::error_code ignored;
    // The link itself is examined, so even a dangling symbolic link counts as an existing item. A
    // failed rename is ignored because usually there is no old folder; the next test decides what
    // to do.
    if (!fs::exists(fs::symlink_status(result, ignored))) fs::rename(applicationSupport / "ScriBora", result, ignored);
    if (!fs::exists(fs::symlink_status(result, ignored))) {
        std::error_code error;
        // create_directory also returns false, without an error, when the directory already
        // exists, so both results are needed to recognise a failure. The path is returned even
        // then: a value doesn't prove that the folder exists.
        if (!fs::create_directory(result, error) && error) {
            reportAndLogError("Application Support app folder does not exist and can’t be created",
                              fs::filesystem_error("create_directory", result, error),
                              {InstallHelper::reportFile("InstallHelper"), "InstallHelper", __LINE__});
        }
    }
    return result;
}

}  // namespace

// The lock covers the computation, not later reads through the returned reference, which the test
// reset invalidates.
const std::optional<fs::path>& InstallHelper::appSupportFolder() {
    std::lock_guard lock(appSupportFolderMutex);
    if (!appSupport) appSupport = makeAppSupportFolder();
    return *appSupport;
}

void InstallHelper::removeQuarantine(const std::string& path) {
    // Only whether the tool started counts: an item without the attribute
    // makes it fail, which is no failure here.
    (void)platform::foundation::ProcessRunner::shared().run(
        {platform::services::systemToolPath("/usr/bin/xattr"), {"-d", "com.apple.quarantine", path}});
}

std::string InstallHelper::reportFile(std::string_view name) {
    const bool inUninstallHelper = mainBundleIdentifier() == kUninstallHelperIdentifier;
    return std::string(inUninstallHelper ? "Scribora_Uninstall_Helper/" : "Scribora/") + std::string(name);
}

void InstallHelper::resetForTesting() {
    std::lock_guard lock(appSupportFolderMutex);
    appSupport.reset();
}

}  // namespace Scribora
