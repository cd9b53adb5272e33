/*
 * Drives the installation check against real bundles in temporary folders, while process starts,
 * alerts, tracking and the process exit are recorded instead of carried out. A check is spawned on
 * the main executor and moves only when the test loop is run or its virtual clock advanced, so the
 * wait for other instances costs no real time. Tests lay out installed copies, run a check, then
 * compare files, launched paths, reported results and exit codes. The last test leaves this
 * arrangement and starts the relaunch command as a real process.
 */
#include "Scribora/installation/InstallationController.hpp"
#include "Scribora/installation/RelaunchCommand.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"

#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryDirectory.hpp"
#include "testing/TemporaryHome.hpp"
#include "testing/TestBundle.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace appkit = platform::appkit;
namespace fs = std::filesystem;
using installation_tests::AppBundleSpec;
using installation_tests::makeAppBundle;
using Scribora::InstallationController;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives an empty string when the bundle cannot be opened, or when its version is missing or not a
// string, so a damaged copy fails a comparison instead of crashing the test.
std::string bundleVersion(const fs::path& bundle) {
    const auto opened = foundation::Bundle::open(bundle);
    const auto version = opened ? opened->objectForInfoDictionaryKey("CFBundleShortVersionString") : std::nullopt;
    return version && version->string() ? *version->string() : "";
}

// Keeps the order of the events, since a check that falls back to a second folder reports one
// result for each attempt. An event without installation_result makes at() throw and so fails the
// test.
std::vector<std::string> installationResults(const test_support::RecordingTracker& tracker) {
    std::vector<std::string> results;
    for (const auto& event : tracker.events()) {
        if (event.event == Scribora::TrackerEvent::triggered_app_install) {
            results.push_back(event.properties->at("installation_result").get<std::string>());
        }
    }
    return results;
}

bool tracked(const test_support::RecordingTracker& tracker, Scribora::TrackerEvent name) {
    for (const auto& event : tracker.events()) {
        if (event.event == name) return true;
    }
    return false;
}

// Without a bundle the URL stays unset, which stands for a running process whose location is
// unknown.
appkit::RunningApplication::Info otherInstance(std::string identifier, int processIdentifier,
                                              std::optional<fs::path> bundle) {
    appkit::RunningApplication::Info info;
    info.bundleIdentifier = std::move(identifier);
    info.processIdentifier = processIdentifier;
    if (bundle) info.bundleURL = foundation::URL::fileURL(*bundle, true);
    return info;
}

// The running copy in the user's Downloads folder of a fresh root; the
// applications folders hold what each test lays there.
class SelfInstallationTest : public testing::Test {
protected:
    SelfInstallationTest() : scopedRunner(runner) {
        makeAppBundle(running);
        foundation::Bundle::setMain(foundation::Bundle::open(running));
        appkit::Workspace::shared().resetForTesting();
        appkit::Alert::resetForTesting();
        // The check ends the process after handing over; here the status is only noted, so the
        // test goes on and can tell an exit with 0 from no exit at all.
        controller.setProcessExitForTesting([this](int status) { exits.push_back(status); });
    }
    // The main bundle, the workspace and the alerts are shared by the whole process and would
    // carry over into the next test.
    ~SelfInstallationTest() override {
        foundation::Bundle::setMain(std::nullopt);
        appkit::Workspace::shared().resetForTesting();
        appkit::Alert::resetForTesting();
    }

    // Asked for on each call rather than stored, so the answer follows the temporary home in force
    // at that moment, including the one the table test makes for each case.
    fs::path local() const { return foundation::localApplicationsDirectory() / "Scribora.app"; }
    fs::path user() const { return foundation::userApplicationsDirectory() / "Scribora.app"; }

    runtime::Task<void> startCheck() {
        return runtime::spawn(runtime::Executor::main(), [this] { return controller.checkInstallation(); });
    }
    // Runs a check to its end; the other instances' wait passes on the virtual clock.
    runtime::Task<void> runCheck() {
        // The first run brings the check to its half-second wait, if it has one, and the advance
        // of one second carries it past that. The finished task is handed back unread: callers
        // that expect success call result(), which throws the check's failure, and the others
        // inspect that failure.
        auto task = startCheck();
        loop.runUntilIdle();
        loop.advance(std::chrono::seconds(1));
        EXPECT_TRUE(test_support::runUntilCompleted(loop, task));
        return task;
    }
    std::vector<std::string> launchedPaths() const {
        std::vector<std::string> paths;
        for (const auto& start : runner.detachedStarts()) paths.push_back(start.arguments.back());
        return paths;
    }

    // The order of members matters: the running path needs the home, and the scoped runner needs
    // the runner it puts in force. Destruction goes the other way, so the home's folders outlast
    // everything that uses them.
    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::ScopedTracker tracker;
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    foundation::LogCapture logs;
    fs::path running = home.root() / "Downloads" / "Scribora.app";
    std::vector<int> exits;
    InstallationController controller;
};

TEST_F(SelfInstallationTest, InstallsOrOpensTheInstalledCopyByVersionAndBuild) {
    enum class Where { local, user };
    struct Installed {
        Where where;
        std::string version;
        std::string build;
    };
    struct Case {
        const char* name;
        std::vector<Installed> installed;
        Where launched;
        bool copied;
    };
    // The running copy is 2.5.0 with build 100. The version decides first and the build only
    // breaks a tie: 2.4.9 (300) is older in spite of its higher build, 2.5.0 (99) is older by
    // build, and 2.6.0 (1) is newer in spite of its lower one. In the last case the user's copy is
    // replaced although the local one is already current.
    const std::vector<Case> cases{
        {"fresh, to the local folder", {}, Where::local, true},
        {"older copy replaced in place", {{Where::local, "2.4.9", "300"}}, Where::local, true},
        {"same version, lower build is older", {{Where::local, "2.5.0", "99"}}, Where::local, true},
        {"same version and build", {{Where::local, "2.5.0", "100"}}, Where::local, false},
        {"newer version, lower build", {{Where::local, "2.6.0", "1"}}, Where::local, false},
        {"the user's copy wins over the local one",
         {{Where::user, "2.4.0", "1"}, {Where::local, "2.5.0", "100"}},
         Where::user,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TemporaryHome caseHome;
        test_support::ScopedTracker caseTracker;
        test_support::RecordingProcessRunner caseRunner;
        // This runner takes the place of the fixture's for the length of one case, so the counts
        // below start from zero each time.
        test_support::ScopedProcessRunner scoped(caseRunner);
        appkit::Alert::resetForTesting();
        const auto source = caseHome.root() / "Downloads" / "Scribora.app";
        makeAppBundle(source);
        foundation::Bundle::setMain(foundation::Bundle::open(source));
        for (const auto& copy : c.installed) {
            makeAppBundle(copy.where == Where::local ? local() : user(), {.version = copy.version, .build = copy.build});
        }
        InstallationController caseController;
        std::vector<int> caseExits;
        caseController.setProcessExitForTesting([&](int status) { caseExits.push_back(status); });

        auto task = runtime::spawn(runtime::Executor::main(), [&] { return caseController.checkInstallation(); });
        ASSERT_TRUE(test_support::runUntilCompleted(loop, task));
        task.result();

        const auto launched = c.launched == Where::local ? local() : user();
        ASSERT_EQ(caseRunner.detachedStarts().size(), 1u);
        EXPECT_EQ(caseRunner.detachedStarts()[0].arguments.back(), launched.string());
        EXPECT_EQ(bundleVersion(launched), c.copied ? "2.5.0" : bundleVersion(launched));
        // Moving means that the source in Downloads is gone after a copy; when the installed copy
        // is merely opened, the source has to stay.
        EXPECT_EQ(fs::exists(source), !c.copied) << "a copy from a writable folder is moved";
        EXPECT_EQ(appkit::Alert::history().size(), c.copied ? 0u : 1u);
        if (!c.copied) {
            EXPECT_EQ(appkit::Alert::history()[0].messageText, "Scribora is up to date");
            EXPECT_EQ(appkit::Alert::history()[0].buttonTitles, std::vector<std::string>{"OK"});
        }
        // Only a first installation counts as installed_app. Replacing an older copy does not,
        // though the result reported below is "installed" in every case, even where nothing was
        // copied.
        EXPECT_EQ(tracked(*caseTracker, Scribora::TrackerEvent::installed_app), c.copied && c.installed.empty());
        EXPECT_THAT(installationResults(*caseTracker), ElementsAre("installed"));
        // The same two limits, 2000 and then 500 milliseconds, are expected on both routes, with
        // or without a copy.
        EXPECT_EQ(caseTracker->syncTimeouts(),
                  (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000), std::chrono::milliseconds(500)}));
        EXPECT_THAT(caseExits, ElementsAre(0));
        if (c.copied) {
            EXPECT_EQ(fs::status(launched).permissions(), fs::perms(0755));
            // The quarantine mark has to be taken off the installed path, not the source; the
            // recorded arguments show which one was named.
            EXPECT_THAT(caseRunner.runs(), testing::Contains(testing::Field(
                                               &foundation::ProcessLaunch::arguments,
                                               ElementsAre("-d", "com.apple.quarantine", launched.string()))));
        }
        // The case's home is deleted when this pass ends, so the main bundle goes back to the
        // fixture's copy, which still exists.
        foundation::Bundle::setMain(foundation::Bundle::open(running));
    }
}

TEST_F(SelfInstallationTest, FreshInstallReportsTheVersion) {
    runCheck().result();
    std::optional<test_support::RecordingTracker::TrackedEvent> installed;
    for (const auto& event : tracker->events()) {
        if (event.event == Scribora::TrackerEvent::installed_app) installed = event;
    }
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->type, Scribora::TrackerEventType::user);
    EXPECT_TRUE(installed->properties->count("version"));
    EXPECT_TRUE(logs.contains("📦✅ Fresh installed current app -> relaunching"));
}

TEST_F(SelfInstallationTest, NothingHappensForADevelopmentBundleOrOneAlreadyInstalled) {
    // A bystander that a full check would ask to quit. Its survival shows that these bundles leave
    // the check before that step.
    appkit::Workspace::shared().launchApplication(
        otherInstance("com.scribora.desktop", 4242, home.root() / "Elsewhere/Scribora.app"));
    struct Case {
        const char* name;
        fs::path bundle;
        AppBundleSpec spec;
        const char* line;
    };
    for (const auto& c : std::vector<Case>{
             {"development bundle", home.root() / "build/apps/Scribora.app", {.developmentBundle = true},
              "📦🧪 Development bundle at"},
             {"in the local applications folder", local(), {}, "📦✨ No installation needed - already in Applications directory"},
             {"in the user's applications folder", user(), {}, "📦✨ No installation needed - already in Applications directory"},
         }) {
        SCOPED_TRACE(c.name);
        makeAppBundle(c.bundle, c.spec);
        foundation::Bundle::setMain(foundation::Bundle::open(c.bundle));
        logs.clear();
        runCheck().result();
        EXPECT_TRUE(logs.contains(c.line));
        EXPECT_TRUE(runner.runs().empty());
        EXPECT_TRUE(runner.detachedStarts().empty());
        EXPECT_TRUE(exits.empty());
        EXPECT_TRUE(fs::exists(c.bundle));
        EXPECT_FALSE(appkit::RunningApplication::withProcessIdentifier(4242)->isTerminated());
        // The next case needs empty applications folders, as a copy left in one of them would
        // change what the check finds.
        fs::remove_all(c.bundle);
    }
    // The loop has removed the copy it placed there itself, so anything found now would have been
    // installed by a check.
    EXPECT_FALSE(fs::exists(local()));
}

TEST_F(SelfInstallationTest, UnwritableLocalFolderFallsBackToTheUsersFolder) {
    const auto folder = foundation::localApplicationsDirectory();
    // Root ignores permissions; the immutable flag holds for root too.
    const bool asRoot = ::geteuid() == 0;
    // A real runner is used directly, so chattr takes effect and is not counted among the recorded
    // runs. In the other branch the comma yields true, as fs::permissions returns nothing and
    // throws on failure.
    const auto locked = asRoot ? foundation::PosixProcessRunner().run({"chattr", {"+i", folder.string()}}).succeeded()
                               : (fs::permissions(folder, fs::perms(0555)), true);
    if (!locked) GTEST_SKIP() << "the local applications folder cannot be made unwritable here";
    // Runs on every way out of the test, including a failed assertion, and before the fixture
    // deletes the home, which could not remove a folder that is still locked.
    struct Unlock {
        fs::path folder;
        bool asRoot;
        ~Unlock() {
            if (asRoot) {
                foundation::PosixProcessRunner().run({"chattr", {"-i", folder.string()}});
            } else {
                fs::permissions(folder, fs::perms(0755));
            }
        }
    } unlock{folder, asRoot};
    // The user's folder is taken away as well, so the fallback has to create it before it can
    // copy.
    fs::remove_all(home.root() / "Applications");

    runCheck().result();

    EXPECT_TRUE(fs::is_directory(user() / "Contents"));
    EXPECT_THAT(launchedPaths(), ElementsAre(user().string()));
    EXPECT_TRUE(logs.contains("📦🔄 Falling back to user Applications directory"));
    // Both attempts are reported in order: the error from the local folder, then the success in
    // the user's folder.
    EXPECT_THAT(installationResults(*tracker), ElementsAre(HasSubstr("error: "), "installed"));
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing of the failed copy is left";
}

// A copy that fails half-way (the running bundle holds an item no copy can
// take) leaves the installed copy whole and nothing of its own behind.
TEST_F(SelfInstallationTest, FailedCopyLeavesTheOlderCopyWhole) {
    makeAppBundle(local(), {.version = "2.4.0"});
    // A FIFO is neither a regular file, a folder nor a link, so the copy fails on it whichever
    // folder is the target.
    ASSERT_EQ(::mkfifo((running / "Contents" / "Resources" / "pipe").c_str(), 0600), 0);

    auto task = runCheck();

    EXPECT_TRUE(test_support::failureOf<std::exception>(task));
    EXPECT_EQ(bundleVersion(local()), "2.4.0");
    EXPECT_TRUE(fs::exists(local() / "Contents" / "MacOS" / "Scribora"));
    std::vector<std::string> leftovers;
    for (const auto& folder : {foundation::localApplicationsDirectory(), foundation::userApplicationsDirectory()}) {
        for (const auto& item : fs::directory_iterator(folder)) leftovers.push_back(item.path().filename().string());
    }
    // The list spans both folders, so the single name is the old local copy: no partial bundle or
    // temporary item may remain in either.
    EXPECT_THAT(leftovers, ElementsAre("Scribora.app"));
    std::vector<std::string> summaries;
    for (const auto& report : tracker->errorReports()) summaries.push_back(report.message);
    // Two reports, because the local folder fails first and the fallback to the user's folder then
    // fails on the same FIFO. The first one therefore names the local path.
    EXPECT_THAT(summaries, ElementsAre("📦 Installation failed — Could not copy", "📦 Installation failed — Could not copy"));
    EXPECT_EQ(tracker->errorReports()[0].context->name, "InstallationController");
    EXPECT_EQ(tracker->errorReports()[0].context->values.at("operation"), "install_app");
    EXPECT_EQ(tracker->errorReports()[0].context->values.at("target_path"), local().string());
    EXPECT_TRUE(runner.detachedStarts().empty());
    EXPECT_TRUE(exits.empty());

    // The flag went back, so a later check runs again.
    logs.clear();
    (void)runCheck();
    EXPECT_FALSE(logs.contains("Installation already in progress"));
}

TEST_F(SelfInstallationTest, ForeignBundleOfTheSameNameIsNeitherStartedNorRemoved) {
    // Version 9.0.0 would count as newer than the running 2.5.0, so if versions alone were
    // compared this bundle would be opened as up to date. The different identifier has to stop the
    // check first, with an error that names the path.
    makeAppBundle(user(), {.version = "9.0.0", .identifier = "com.example.other"});

    auto task = runCheck();

    const auto failure = test_support::failureOf<InstallationController::InstallationError>(task);
    ASSERT_TRUE(failure);
    EXPECT_THAT(failure->message(), HasSubstr(user().string()));
    EXPECT_EQ(foundation::Bundle::open(user())->bundleIdentifier(), "com.example.other");
    EXPECT_TRUE(runner.detachedStarts().empty());
    EXPECT_TRUE(appkit::Alert::history().empty());
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(exits.empty());
}

TEST_F(SelfInstallationTest, FailedLaunchIsReportedAndTheCheckFails) {
    // The relaunch goes through nohup, so refusing that one tool lets the copy succeed and makes
    // only the hand-over fail.
    runner.failToStart(platform::services::systemToolPath("/usr/bin/nohup"));

    auto task = runCheck();

    EXPECT_TRUE(test_support::failureOf<std::system_error>(task));
    ASSERT_EQ(tracker->errorReports().size(), 1u);
    EXPECT_EQ(tracker->errorReports()[0].message, "📦 Launch operation failed");
    EXPECT_EQ(tracker->errorReports()[0].context->values,
              (std::map<std::string, std::string>{{"operation", "launch_app"}, {"target_path", local().string()}}));
    // No "installed" comes before the error: success is reported only once the launch has worked.
    // The process also stays alive, since no other copy has taken over.
    EXPECT_THAT(installationResults(*tracker), ElementsAre(HasSubstr("error: ")));
    EXPECT_TRUE(exits.empty());
}

TEST_F(SelfInstallationTest, OtherInstancesAreAskedToQuitAndASecondCheckSkips) {
    auto& workspace = appkit::Workspace::shared();
    // Three processes that differ in one respect each: the first matches and has a bundle, the
    // second has the identifier but no bundle, the third has another identifier. Only the first
    // may be asked to quit, which is why the log further down counts 1.
    const auto other = workspace.launchApplication(otherInstance("com.scribora.desktop", 4242, local()));
    const auto withoutBundle = workspace.launchApplication(otherInstance("com.scribora.desktop", 4243, std::nullopt));
    const auto stranger = workspace.launchApplication(otherInstance("com.example.other", 4244, home.root() / "Other.app"));

    auto first = startCheck();
    // Takes the first check as far as its wait. It is still in progress there, which is the state
    // the second check has to meet.
    loop.runUntilIdle();
    EXPECT_TRUE(other->isTerminated());
    EXPECT_FALSE(withoutBundle->isTerminated());
    EXPECT_FALSE(stranger->isTerminated());

    auto second = startCheck();
    // The second check completes without the clock being advanced by the test, as it returns at
    // once instead of waiting its turn.
    ASSERT_TRUE(test_support::runUntilCompleted(loop, second));
    EXPECT_TRUE(logs.contains("📦⚠️ Installation already in progress, skipping"));

    // 499 milliseconds leave the check waiting and one more makes the full 500, which pins the
    // wait from both sides.
    loop.advance(std::chrono::milliseconds(499));
    EXPECT_FALSE(first.isCompleted()) << "the check waits half a second for them";
    loop.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(test_support::runUntilCompleted(loop, first));
    first.result();
    EXPECT_TRUE(logs.contains(" - Terminated 1 other instance(s)"));
    EXPECT_THAT(exits, ElementsAre(0));
}

// The detached start runs for real with an open tool that writes what it was
// given into a FIFO: the path arrives as one argument and is never run.
TEST(RelaunchCommandTest, PathIsOnePositionalArgumentAndNeverRun) {
    test_support::TemporaryDirectory work;
    const auto tools = work.path() / "tools";
    const auto fifo = work.path() / "arguments";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test_support::writeFile(tools / "open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + fifo.string() + "'\n");
    fs::permissions(tools / "open", fs::perms(0755));
    test_support::ScopedEnvironment toolsFolder("SCRIBORA_SYSTEM_TOOLS", tools.string());
    const auto marker = work.path() / "pwned";
    // Spaces, both kinds of quotes, a command substitution and backticks: if the path were pasted
    // into shell text, some of these would end the quoting or run touch, and the marker file would
    // appear.
    const std::string path = (work.path() / ("My \"App\" 'x' $(touch " + marker.string() + ") `id`.app")).string();

    // Opened before the start, because the tool's own opening for writing blocks until there is a
    // reader. O_NONBLOCK lets this end open while no writer exists yet.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    (void)foundation::PosixProcessRunner().startDetached(Scribora::relaunchCommand(path));
    pollfd ready{reader, POLLIN, 0};
    // The detached process runs in real time, so the test waits up to 20 seconds for the first
    // bytes; a tool that never runs gives 0 here instead of a hang.
    ASSERT_EQ(::poll(&ready, 1, 20000), 1);
    std::string received(4096, '\0');
    // A failed read returns -1, which would turn into a huge size when converted; held at 0 it
    // leaves an empty string, and the comparison below fails plainly.
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, received.data(), received.size()))));
    ::close(reader);

    EXPECT_EQ(received, "1|" + path + "|");
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
