#include "Scribora/app-shell/application/LoginItemSetup.hpp"

#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/services/LoginItems.hpp"

#include <algorithm>

namespace Scribora {

namespace {
constexpr const char* kLauncherBundleIdentifier = "com.scribora.desktop.launcher";
}  // namespace

void setupLoginItem() {
    const auto running = platform::appkit::Workspace::shared().runningApplications();
    const bool launcherRunning = std::any_of(running.begin(), running.end(), [](const auto& application) {
        return application->bundleIdentifier() == kLauncherBundleIdentifier;
    });
    // A failure leaves the login item as it was; nothing to tell anyone.
    (void)platform::services::SMLoginItemSetEnabled(kLauncherBundleIdentifier, true);
    if (launcherRunning) {
        platform::foundation::DistributedNotificationCenter::defaultCenter().post(
            std::string(NotificationName::killLauncher), platform::foundation::Bundle::main().bundleIdentifier());
    }
    (void)EditorController::shared();
    if (platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({13, 0, 0}))
        LaunchAgentHelper::deleteAgent(LaunchAgentHelper::AgentKind::legacyLauncher);
}

}  // namespace Scribora
