/*
 * Gives the process a private home under the temporary directory and fills it with application
 * bundles. Installing runs the home set-up first, because the bundle folder is built from the
 * environment variable which that step sets.
 */
#include "Scribora/ui-components/PreviewMachine.hpp"

#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/foundation/UserDefaults.hpp"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace Scribora {

void usePreviewHome() {
    static const bool once = [] {
        // The process id keeps previews that run at the same time in separate folders.
        const auto root = std::filesystem::temp_directory_path() / ("scribora-preview-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        ::setenv("SCRIBORA_HOME", root.c_str(), 1);
        SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
        return true;
    }();
    (void)once;
}

void installPreviewApplications(const std::vector<PreviewApplication>& applications) {
    usePreviewHome();
    // The variable is set by the call above; without it `getenv` could return null, from which no
    // path can be built.
    const auto folder = std::filesystem::path(std::getenv("SCRIBORA_HOME")) / "Applications";
    for (const auto& application : applications) {
        const auto bundle = folder / (application.bundleID + ".app");
        std::filesystem::create_directories(bundle);
        platform::appkit::Workspace::shared().registerApplication(
            application.bundleID, platform::foundation::URL::fileURL(bundle, true), application.icon);
    }
    // Comes after the loop, so that a list cached before all bundles were registered is not kept.
    AppInfo::resetInstalledCache();
}

}  // namespace Scribora
