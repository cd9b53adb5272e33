#include "platform/services/LaunchdRunner.hpp"

#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/services/Launchd.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform::services {

namespace fs = std::filesystem;
namespace foundation = platform::foundation;

namespace {

// A burst of changes (a copied bundle, a removed folder) is one change: the
// runner acts once the paths have been quiet this long.
constexpr int kLaunchdSettleMilliseconds = 200;
// How often a runner with nothing to do looks whether its root is still there.
constexpr int kLaunchdIdleMilliseconds = 1000;
constexpr uint32_t kLaunchdPathEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                        IN_ATTRIB | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;

// What a watched path looks like: any difference is a change of the path.
struct WatchedPathState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    friend bool operator==(const WatchedPathState&, const WatchedPathState&) = default;
};

WatchedPathState watchedPathState(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

// Where the path's appearance or change shows: its parent, or the nearest
// folder above it that exists.
fs::path nearestExistingParent(const fs::path& path) {
    std::error_code error;
    auto folder = path.parent_path();
    while (!fs::is_directory(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

std::string joined(const std::vector<fs::path>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "" : ", ") + path.string();
    return text.empty() ? "no paths" : text;
}

struct WatchedJob {
    LaunchdJob job;
    std::vector<WatchedPathState> seen;
    std::optional<int> run;
};

class LaunchdRunner {
public:
    LaunchdRunner(fs::path root, int signals)
        : root_(std::move(root)), folder_(root_ / "system" / "launchd"), signals_(signals), log_("launchd", "runner") {}
    ~LaunchdRunner() {
        if (watches_ >= 0) ::close(watches_);
    }

    // Answers once it should end; `ready` runs after the first watches are set.
    void run(const std::function<void()>& ready) {
        if (!reload()) return;
        for (bool first = true;; first = false) {
            arm();
            if (first) ready();
            // What changed while no watch was set counts too.
            startChangedJobs();
            if (!waitForChanges()) return;
            if (!stillLoaded()) return;
            if (!reload()) return;
        }
    }

private:
    // The root and its job table are there: a root on its way out starts nothing.
    bool stillLoaded() const {
        std::error_code error;
        return fs::is_directory(root_, error) && fs::exists(folder_ / "jobs.plist", error);
    }

    // Takes in jobs loaded, changed or gone since; false when none is left.
    // A job loaded again keeps its run.
    bool reload() {
        std::vector<WatchedJob> jobs;
        for (auto& job : loadedLaunchdJobs(root_)) {
            WatchedJob watched{std::move(job), {}, std::nullopt};
            const auto known = std::find_if(jobs_.begin(), jobs_.end(),
                                            [&](const WatchedJob& w) { return w.job.label == watched.job.label; });
            if (known != jobs_.end()) watched.run = known->run;
            if (known != jobs_.end() && known->job == watched.job) {
                watched.seen = known->seen;
            } else {
                for (const auto& path : watched.job.watchPaths) watched.seen.push_back(watchedPathState(path));
                log_.info("Watching %{public}s: %{public}s", watched.job.label, joined(watched.job.watchPaths));
            }
            jobs.push_back(std::move(watched));
        }
        jobs_ = std::move(jobs);
        if (jobs_.empty() && stillLoaded()) log_.info("No job left > ending");
        return !jobs_.empty();
    }

    // A fresh set of watches: the folders to watch change as paths come and go.
    void arm() {
        if (watches_ >= 0) ::close(watches_);
        watches_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watches_ < 0) throw std::system_error(errno, std::generic_category(), "inotify");
        (void)::inotify_add_watch(watches_, root_.c_str(), IN_MASK_ADD | IN_DELETE_SELF | IN_MOVE_SELF);
        (void)::inotify_add_watch(watches_, folder_.c_str(), IN_MASK_ADD | kLaunchdPathEvents);
        for (const auto& watched : jobs_)
            for (const auto& path : watched.job.watchPaths)
                (void)::inotify_add_watch(watches_, nearestExistingParent(path).c_str(), IN_MASK_ADD | kLaunchdPathEvents);
    }

    void startChangedJobs() {
        for (auto& watched : jobs_) {
            bool changed = false;
            for (std::size_t i = 0; i < watched.job.watchPaths.size(); ++i) {
                auto now = watchedPathState(watched.job.watchPaths[i]);
                if (now != watched.seen[i]) changed = true;
                watched.seen[i] = now;
            }
            if (changed && stillLoaded()) start(watched);
        }
    }

    void start(WatchedJob& watched) {
        const auto& label = watched.job.label;
        if (watched.run && ::kill(*watched.run, 0) == 0) {
            log_.info("%{public}s is still running > change ignored", label);
            return;
        }
        watched.run.reset();
        const auto& arguments = watched.job.programArguments;
        if (::access(arguments.front().c_str(), X_OK) != 0) {
            log_.info("%{public}s changed > no program at %{public}s > nothing started", label, arguments.front());
            return;
        }
        try {
            watched.run = foundation::ProcessRunner::shared().startDetached(
                {arguments.front(), std::vector<std::string>(arguments.begin() + 1, arguments.end())});
            log_.info("%{public}s changed > started %{public}s (%d)", label, arguments.front(), *watched.run);
        } catch (const std::system_error& failure) {
            log_.error("%{public}s changed > cannot start %{public}s: %{public}s", label, arguments.front(),
                       std::string(failure.what()));
        }
    }

    // Waits for changes and lets them settle; false on an ending signal.
    bool waitForChanges() {
        bool changed = false;
        for (;;) {
            pollfd watched[2] = {{watches_, POLLIN, 0}, {signals_, POLLIN, 0}};
            const int ready = ::poll(watched, 2, changed ? kLaunchdSettleMilliseconds : kLaunchdIdleMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) throw std::system_error(errno, std::generic_category(), "poll");
            if (watched[1].revents) {
                signalfd_siginfo signal{};
                (void)::read(signals_, &signal, sizeof signal);
                if (stillLoaded()) log_.info("Logged out > ending");
                return false;
            }
            if (ready == 0) return true;
            char events[4096];
            while (::read(watches_, events, sizeof events) > 0) {
            }
            changed = true;
        }
    }

    fs::path root_;
    fs::path folder_;
    int signals_;
    int watches_ = -1;
    foundation::Logger log_;
    std::vector<WatchedJob> jobs_;
};

}  // namespace

fs::path launchdRunnerLockPath(const fs::path& root) { return root / "system" / "launchd" / "runner.lock"; }

int runLaunchdRunner() {
    try {
        const fs::path root = foundation::rootDirectory();
        (void)launchdFolder();
        const int lock = ::open(launchdRunnerLockPath(root).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0) throw std::system_error(errno, std::generic_category(), "open the lock");
        // Another runner watches this root.
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) return 0;
        (void)::ftruncate(lock, 0);

        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
        ::sigprocmask(SIG_BLOCK, &ending, nullptr);
        const int signals = ::signalfd(-1, &ending, SFD_CLOEXEC);
        if (signals < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
        // The root may go while the runner lives.
        (void)::chdir("/");

        LaunchdRunner runner(root, signals);
        runner.run([lock] {
            const std::string pid = std::to_string(::getpid());
            (void)::pwrite(lock, pid.data(), pid.size(), 0);
        });
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "launchd: %s\n", failure.what());
        return 1;
    }
}

}  // namespace platform::services
