#include "Scribora/installation/LaunchAgentsStartup.hpp"

#include "Scribora/installation/launch-agents/LaunchAgentHelper.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"

namespace Scribora {

void setUpLaunchAgentsAtStartup() {
    if (!platform::foundation::ProcessEnvironment::shared().isOperatingSystemAtLeast({13, 0, 0})) return;
    LaunchAgentHelper::deleteAgent(LaunchAgentHelper::AgentKind::legacyLauncher);
    LaunchAgentHelper::setupUninstallHelper();
}

}  // namespace Scribora
