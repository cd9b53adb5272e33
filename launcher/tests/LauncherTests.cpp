#include "launcher/AppDelegate.hpp"

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"
#include "platform/foundation/NotificationSocket.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "testing/RealTimeWait.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

namespace {

namespace appkit = platform::appkit;
namespace foundation = platform::foundation;
namespace fs = std::filesystem;
using Scribora::SettingsStore;

// The exit status of a child, or none when it still runs after 20 s.
std::optional<int> launcherTestExitStatus(int pid) {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has been collected,
    // so polling stops at the first collection. A child that outlasts the wait is killed and then
    // collected with a blocking call, which leaves no zombie behind.
    const bool ended = test_support::becomesTrueWithin([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
    }
    // A death by signal is kept apart from a normal exit: SIGTERM, signal 15, gives 143 and so
    // cannot pass for the 0 the runs expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<appkit::ApplicationProcess> launcherTestMainApps() {
    std::vector<appkit::ApplicationProcess> found;
    for (const auto& process : appkit::ApplicationProcesses::others())
        if (process.bundleIdentifier == "com.scribora.desktop") found.push_back(process);
    return found;
}

bool launcherTestAnyoneObserves() {
    // The existence check comes first because is_empty throws on a missing folder; a missing
    // folder counts as nobody observing.
    const auto folder = foundation::notificationSocketFolder();
    return fs::exists(folder) && !fs::is_empty(folder);
}

struct LauncherRunCase {
    const char* name;
    // None leaves the setting unwritten, so the store's own default decides.
    std::optional<bool> openOnSystemLaunch;
    // Above zero only together with mainAppInstalled, since these instances are started from the
    // installed copy.
    int mainAppsRunning;
    bool mainAppInstalled;
    // What the opened main application posts with the kill notification.
    std::optional<std::string> killObject;
    bool expectOpened;
    // The launcher is expected to stay with its observer until the test sends SIGTERM.
    bool expectWaiting;
};

class LauncherRunTest : public testing::TestWithParam<LauncherRunCase> {
protected:
    ~LauncherRunTest() override {
        // The opened main application is the launcher's child, not ours.
        for (const auto& app : launcherTestMainApps()) ::kill(app.processIdentifier, SIGTERM);
        // Walks a copy, because exitStatus erases from started and would invalidate the loop's
        // iterators.
        for (int pid : std::vector<int>(started)) {
            ::kill(pid, SIGTERM);
            exitStatus(pid);
        }
    }

    std::optional<int> exitStatus(int pid) {
        // Forgotten before it is collected: afterwards the system may give the pid to another
        // process, which the destructor must not signal.
        std::erase(started, pid);
        return launcherTestExitStatus(pid);
    }

    // The stand-in main application in the root's applications folder.
    fs::path installMainApp() {
        const auto bundle = foundation::localApplicationsDirectory() / "Scribora.app";
        // The identifier is the one the launcher looks up, and the executable's name must match
        // the file copied into Contents/MacOS below.
        test_support::makeBundle(bundle / "Contents", {{"CFBundleIdentifier", "com.scribora.desktop"},
                                                       {"CFBundleExecutable", "Scribora"}});
        fs::create_directories(bundle / "Contents/MacOS");
        // Fails when the target exists, so a test can install only once per home.
        fs::copy_file(LAUNCHER_FAKE_MAIN_APP, bundle / "Contents/MacOS/Scribora");
        return bundle / "Contents/MacOS/Scribora";
    }
    // A child of the test, so that its exit status is the test's to collect.
    int start(const fs::path& executable, const std::map<std::string, std::string>& environment = {}) {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
        std::vector<char*> envp;
        // Pointers are taken only after the last string is added: growing the vector moves the
        // strings and would leave earlier pointers dangling. The closing null ends the list for
        // posix_spawn.
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string path = executable.string();
        char* argv[] = {path.data(), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) ADD_FAILURE() << path;
        started.push_back(pid);
        return pid;
    }

    test_support::TemporaryHome home;
    std::vector<int> started;
};

TEST_P(LauncherRunTest, OpensTheMainApplicationOnlyWhenWantedAndEndsWhenItHasStarted) {
    const auto& run = GetParam();
    std::optional<fs::path> mainApp;
    if (run.mainAppInstalled) mainApp = installMainApp();
    if (run.openOnSystemLaunch) {
        foundation::UserDefaults(Scribora::kAppGroupSuiteName)
            .set(Scribora::StoreProperties::openOnSystemLaunch.key, *run.openOnSystemLaunch);
    }
    for (int i = 0; i < run.mainAppsRunning; ++i) start(*mainApp);
    // The launcher must not start before these instances are listed, or it would find none running
    // and open another.
    ASSERT_TRUE(test_support::becomesTrueWithin([&] { return launcherTestMainApps().size() == std::size_t(run.mainAppsRunning); }));

    std::map<std::string, std::string> environment;
    // Given to the launcher although the main application reads it: the opened application is the
    // launcher's child, and the run relies on it inheriting the variable.
    if (run.killObject) environment["FAKE_MAIN_APP_KILL_OBJECT"] = *run.killObject;
    const int launcher = start(SCRIBORA_LAUNCHER_EXECUTABLE, environment);

    if (run.expectWaiting) {
        // Waiting: its observer is listening; the log-out ends it.
        ASSERT_TRUE(test_support::becomesTrueWithin(launcherTestAnyoneObserves));
        ::kill(launcher, SIGTERM);
    }
    // This holds for the waiting case too: the launcher has to turn SIGTERM into a normal exit, as
    // dying from the signal would give 143.
    EXPECT_EQ(exitStatus(launcher), 0);
    // Two running instances and no opening give 2 + 0 = 2; none running and one opened give 0 + 1
    // = 1. The exact comparison below also catches an unwanted extra instance.
    const std::size_t expectedMainApps = run.mainAppsRunning + (run.expectOpened ? 1 : 0);
    if (run.expectOpened) {
        ASSERT_TRUE(test_support::becomesTrueWithin([&] { return launcherTestMainApps().size() == expectedMainApps; }));
    }
    EXPECT_EQ(launcherTestMainApps().size(), expectedMainApps);
    // Of the cases below only OpenAtLoginOff gets here. The launcher ended before adding its
    // observer, so the socket folder must be missing or empty.
    if (!run.expectOpened && !run.expectWaiting && run.mainAppsRunning == 0) {
        EXPECT_FALSE(launcherTestAnyoneObserves());
    }
    // It writes nothing: no log of its own.
    EXPECT_FALSE(fs::exists(home.root() / "Library/Logs/Scribora Launcher"));
}

// SettingAbsent expects an opening, so an unwritten setting counts as on. MainAppMissing waits
// because the observer is added before the lookup finds no application, and no one posts the kill
// notification.
INSTANTIATE_TEST_SUITE_P(
    Runs, LauncherRunTest,
    testing::Values(
        LauncherRunCase{"MainAppRunning", std::nullopt, 1, true, std::nullopt, false, false},
        LauncherRunCase{"TwoMainInstancesRunning", std::nullopt, 2, true, std::nullopt, false, false},
        LauncherRunCase{"OpenAtLoginOff", false, 0, true, std::string("com.scribora.desktop"), false, false},
        LauncherRunCase{"SettingAbsent", std::nullopt, 0, true, std::string("com.scribora.desktop"), true, false},
        LauncherRunCase{"SettingOn", true, 0, true, std::string("com.scribora.desktop"), true, false},
        LauncherRunCase{"MainAppMissing", std::nullopt, 0, false, std::nullopt, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// In process, so that the order of notifications is known: every one posted
// before the marker has reached the delegate once the marker arrives.
class LauncherNotificationTest : public testing::Test {
protected:
    LauncherNotificationTest() {
        appkit::Application::shared().resetForTesting();
        appkit::Workspace::shared().resetForTesting();
        // The home member is built before this body runs, so the suite is opened with the
        // temporary home in place. Nothing is written to it, which leaves the delegate free to
        // open the application.
        SettingsStore::setSharedDefaults(foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        appkit::Workspace::shared().registerApplication("com.scribora.desktop",
                                                        foundation::URL::fileURL("/Applications/Scribora.app", true));
        // Records the address instead of starting a process. The handler captures this, so the
        // destructor resets the workspace while opened still exists.
        appkit::Workspace::shared().setApplicationLaunchHandler([this](const auto& url, auto) { opened.push_back(url); });
    }
    ~LauncherNotificationTest() override {
        SettingsStore::setSharedDefaults(std::nullopt);
        appkit::Workspace::shared().resetForTesting();
        appkit::Application::shared().resetForTesting();
    }

    void postAndWaitForIt(std::string name, std::optional<std::string> object) {
        bool markerSeen = false;
        auto& centre = foundation::DistributedNotificationCenter::defaultCenter();
        // The marker is observed before either post, and posted last on the same centre, so seeing
        // it means the first notification has been handled. Without it, a test that expects no
        // effect could pass merely by looking too early.
        auto marker = centre.addObserver("launcherTestMarker", std::nullopt, [&](const auto&) { markerSeen = true; });
        centre.post(std::move(name), std::move(object));
        centre.post("launcherTestMarker");
        ASSERT_TRUE(loop.runUntil([&] { return markerSeen; }));
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    std::vector<foundation::URL> opened;
    // Declared last and so destroyed first: its observer token goes before the loop and the home.
    ScriboraLauncher::AppDelegate delegate;
};

TEST_F(LauncherNotificationTest, OnlyTheKillNotificationForTheMainApplicationEndsTheWait) {
    auto& application = appkit::Application::shared();
    delegate.applicationDidFinishLaunching(application);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), foundation::URL::fileURL("/Applications/Scribora.app", true));

    // Each of these two posts matches only half of what the delegate observes: first the right
    // name with another object, then another name with the right object. Neither may end the wait;
    // the last post matches both and must.
    postAndWaitForIt("killLauncher", std::string("com.scribora.other"));
    postAndWaitForIt("launcherTestOther", std::string("com.scribora.desktop"));
    EXPECT_FALSE(application.isTerminated());

    postAndWaitForIt("killLauncher", std::string("com.scribora.desktop"));
    EXPECT_TRUE(application.isTerminated());
}

}  // namespace
