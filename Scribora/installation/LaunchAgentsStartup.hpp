#pragma once

namespace Scribora {

// At each start on macOS 13 and later: removes the legacy launcher's agent
// and sets up the uninstall helper's. Older systems keep no agent of ours.
void setUpLaunchAgentsAtStartup();

}  // namespace Scribora
