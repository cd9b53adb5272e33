#include "platform/services/Launchd.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/PropertyList.hpp"
#include "platform/services/LaunchdRunner.hpp"
#include "platform/services/SystemTools.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform::services {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;
using Dictionary = foundation::PropertyValue::Dictionary;

namespace {

fs::path jobTablePath(const fs::path& root) { return root / "system" / "launchd" / "jobs.plist"; }

std::optional<std::vector<std::string>> stringsAt(const Dictionary& plist, const std::string& key) {
    const auto entry = plist.find(key);
    if (entry == plist.end() || !entry->second.array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& item : *entry->second.array()) {
        if (!item.string()) return std::nullopt;
        strings.push_back(*item.string());
    }
    return strings;
}

// Waits in real time for another process; false after the limit.
bool launchdBecomesTrue(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

std::optional<LaunchdJob> launchdJob(const Dictionary& plist) {
    const auto label = plist.find("Label");
    if (label == plist.end() || !label->second.string() || label->second.string()->empty()) return std::nullopt;
    auto arguments = stringsAt(plist, "ProgramArguments");
    if (!arguments || arguments->empty()) return std::nullopt;
    LaunchdJob job{*label->second.string(), std::move(*arguments), {}};
    // Watch paths that are no strings are left out, as a job without them.
    for (const auto& path : stringsAt(plist, "WatchPaths").value_or(std::vector<std::string>{}))
        if (!path.empty()) job.watchPaths.emplace_back(path);
    return job;
}

fs::path launchdFolder() {
    const auto folder = foundation::rootDirectory() / "system" / "launchd";
    fs::create_directories(folder);
    return folder;
}

Dictionary loadedLaunchdJobTable() { return loadedLaunchdJobTable(foundation::rootDirectory()); }

Dictionary loadedLaunchdJobTable(const fs::path& root) {
    const auto table = foundation::readPropertyListFile(jobTablePath(root));
    if (table && table->dictionary()) return *table->dictionary();
    return {};
}

void recordLaunchdJob(const fs::path& path, Dictionary plist) {
    const auto job = launchdJob(plist);
    if (!job) throw std::invalid_argument("no job");
    plist["Path"] = path.string();
    auto jobs = loadedLaunchdJobTable();
    jobs[job->label] = foundation::PropertyValue(std::move(plist));
    foundation::atomicWriteFile(launchdFolder() / "jobs.plist",
                                foundation::encodePropertyList(foundation::PropertyValue(jobs),
                                                               foundation::PropertyListFormat::xml));
}

std::vector<LaunchdJob> loadedLaunchdJobs(const fs::path& root) {
    std::vector<LaunchdJob> jobs;
    for (const auto& [label, plist] : loadedLaunchdJobTable(root)) {
        if (!plist.dictionary()) continue;
        if (auto job = launchdJob(*plist.dictionary())) jobs.push_back(std::move(*job));
    }
    return jobs;
}

std::optional<int> launchdRunnerProcess() {
    // The runner holds the lock for its whole life and writes its id into the
    // file once it watches; a free lock is a runner that ended.
    const int file = ::open(launchdRunnerLockPath(foundation::rootDirectory()).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    std::optional<int> pid;
    if (::flock(file, LOCK_SH | LOCK_NB) != 0) {
        char text[32] = {};
        const auto count = ::pread(file, text, sizeof text - 1, 0);
        const int read = count > 0 ? std::atoi(text) : 0;
        if (read > 0 && ::kill(read, 0) == 0) pid = read;
    }
    ::close(file);
    return pid;
}

void startLaunchdRunnerIfNeeded() {
    if (launchdRunnerProcess()) return;
    (void)foundation::ProcessRunner::shared().startDetached({systemToolPath("/sbin/launchd"), {}});
    (void)launchdBecomesTrue([] { return launchdRunnerProcess().has_value(); });
}

bool endLaunchdRunner() {
    const auto pid = launchdRunnerProcess();
    if (!pid) return true;
    ::kill(*pid, SIGTERM);
    return launchdBecomesTrue([] { return !launchdRunnerProcess(); });
}

}  // namespace platform::services
