#pragma once

#include <filesystem>

namespace platform::services {

// The lock the root's runner holds while it lives; it writes its process id
// into it once it watches.
std::filesystem::path launchdRunnerLockPath(const std::filesystem::path& root);

// The launchd tool's whole life: unless another runner holds the root's
// lock, watches every loaded job's paths (on the nearest existing parent of
// each, so that a file that appears or goes counts) and starts a job's
// program detached when one of them changed, one run of a job at a time.
// Picks up jobs loaded later. Ends on SIGTERM, SIGINT or SIGHUP, when the
// root is removed or when no job is left. Answers the exit status.
int runLaunchdRunner();

}  // namespace platform::services
