#pragma once

// The root's launchd: the jobs that launchctl loaded (system/launchd/jobs.plist,
// by label) and the runner that starts a job when one of its watch paths
// changes (the launchd tool, one per root, started on demand by launchctl).
// The runner ends at the root's log-out, when the root is removed or when no
// job is left.

#include "platform/foundation/PropertyValue.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

struct LaunchdJob {
    std::string label;
    std::vector<std::string> programArguments;
    std::vector<std::filesystem::path> watchPaths;

    friend bool operator==(const LaunchdJob&, const LaunchdJob&) = default;
};

// The job a property list describes; none without a label or a program.
std::optional<LaunchdJob> launchdJob(const foundation::PropertyValue::Dictionary& plist);

// <root>/system/launchd, made when missing.
std::filesystem::path launchdFolder();
// The loaded jobs' property lists by label (each with its "Path"), of this
// root or of `root`; a missing table holds none, and reading makes nothing.
foundation::PropertyValue::Dictionary loadedLaunchdJobTable();
foundation::PropertyValue::Dictionary loadedLaunchdJobTable(const std::filesystem::path& root);
// Records `plist`, loaded from `path`, under its label; throws
// std::invalid_argument for a property list that is no job.
void recordLaunchdJob(const std::filesystem::path& path, foundation::PropertyValue::Dictionary plist);
std::vector<LaunchdJob> loadedLaunchdJobs(const std::filesystem::path& root);

// The root's runner once it watches its jobs' paths, else none.
std::optional<int> launchdRunnerProcess();
// Starts the root's runner unless one runs, and waits (a few seconds at
// most) until it watches. Throws std::system_error when it cannot start.
void startLaunchdRunnerIfNeeded();
// The root's log-out for launchd: asks its runner to end and waits (a few
// seconds at most) until it has. False when it still runs.
bool endLaunchdRunner();

}  // namespace platform::services
