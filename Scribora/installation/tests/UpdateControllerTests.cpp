/*
 * Drives the update controller against a scripted updater and checks its waits, flags, logs,
 * alerts and restart command on a test clock. The controller receives a factory and gets its
 * updater from it; tests script that updater through a raw pointer, start a check, advance the
 * loop and read the controller's observable state. Process launches and exits are recorded, so a
 * restart can be checked while the test keeps running. Settings, main bundle and alert history are
 * process-wide, so the fixture sets them up and clears them around each test.
 */
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

#include "platform/appkit/Alert.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/foundation/LogCapture.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/SystemTools.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/ScriptedSoftwareUpdater.hpp"
#include "testing/TaskResults.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace foundation = platform::foundation;
namespace runtime = platform::runtime;
namespace appkit = platform::appkit;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Scribora::SettingsStore;
using Scribora::UpdateController;
using test_support::ScriptedSoftwareUpdater;
using testing::HasSubstr;

// The two version strings differ on purpose: tests look for the display version in settings and
// logs, so a mix-up with "200" would show.
platform::services::UpdateItem updateItem(std::string version = "2.6.0") {
    platform::services::UpdateItem item;
    item.displayVersionString = std::move(version);
    item.versionString = "200";
    return item;
}

// A controller on the scripted framework, the running bundle at a path
// that a shell would misread if it ever saw it.
class UpdateControllerTest : public testing::Test {
protected:
    // The members, controller included, are already constructed when this body runs. The exit hook
    // is installed here, before a test can restart the app, and only records the status, so the
    // test process goes on.
    UpdateControllerTest() : scopedRunner(runner) {
        SettingsStore::setSharedDefaults(foundation::UserDefaults(Scribora::kAppGroupSuiteName));
        installation_tests::makeAppBundle(running);
        foundation::Bundle::setMain(foundation::Bundle::open(running));
        appkit::Alert::resetForTesting();
        controller.setProcessExitForTesting([this](int status) { exits.push_back(status); });
    }
    // This body runs before the members are destroyed, so the controller still exists while the
    // shared state is cleared. Resetting the alerts keeps their history from reaching the next
    // test.
    ~UpdateControllerTest() override {
        SettingsStore::setSharedDefaults(std::nullopt);
        foundation::Bundle::setMain(std::nullopt);
        appkit::Alert::resetForTesting();
    }

    // Ownership passes to the controller, and framework only observes. Each call overwrites the
    // pointer, so it refers to the updater of the controller built last and is valid only while
    // that controller lives. A test that builds its own controller must do so before scripting
    // framework.
    std::unique_ptr<platform::services::SoftwareUpdater> makeFramework(platform::services::UpdaterDelegate& updater,
                                                                       platform::services::UserDriverDelegate& driver) {
        auto made = std::make_unique<ScriptedSoftwareUpdater>(updater, driver);
        framework = made.get();
        return made;
    }
    // The task makes progress only while the loop is driven. Its result says whether a check was
    // started, not whether an update was installed.
    runtime::Task<bool> installImmediately() {
        return runtime::spawn(runtime::Executor::main(),
                              [this] { return controller.checkForUpdatesAndInstallImmediately(); });
    }
    // Counts messages containing the text, so a message with two matches adds one. A search for
    // "waiting 1" would also match "waiting 10".
    int logged(std::string_view text) const {
        int count = 0;
        for (const auto& message : logs.messages()) count += message.find(text) != std::string::npos;
        return count;
    }

    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    foundation::LogCapture logs;
    // The space, both kinds of quotes, the command substitution and the backticks would each
    // change the meaning of a shell command line if the path were pasted into one. The restart
    // test expects the path back unchanged.
    fs::path running = home.root() / "Applications" / "it's $(touch pwned) \"x\" `y`" / "Scribora.app";
    std::vector<int> exits;
    // Must be declared before controller: the factory sets this pointer while controller is
    // constructed, and a later initializer would reset it to null.
    ScriptedSoftwareUpdater* framework = nullptr;
    UpdateController controller{[this](auto& updater, auto& driver) { return makeFramework(updater, driver); }};
};

TEST_F(UpdateControllerTest, StartsTheUpdaterWithAutomaticDownloadsAndMirrorsItsCanCheckFlag) {
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(framework->automaticallyDownloads());
    EXPECT_TRUE(controller.canCheckForUpdates.get());
    // No loop turn follows, so the change must reach the controller's flag synchronously.
    framework->setCanCheck(false);
    EXPECT_FALSE(controller.canCheckForUpdates.get());
}

TEST_F(UpdateControllerTest, ChannelsFollowTheBetaSettingAtEveryQuery) {
    auto defaults = SettingsStore::shared().defaults();
    // Removing the key covers a setting that was never written, which must act like false: no
    // extra channel.
    defaults.removeObject(Scribora::SettingsKey::betaChannelUpdatesEnabled);
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    SettingsStore::shared().setBetaChannelUpdatesEnabled(true);
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    SettingsStore::shared().setBetaChannelUpdatesEnabled(false);
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    using Channels = std::set<std::string>;
    // One query per check, each reflecting the setting at that moment: unset, on, off. This gives
    // one BETA log line and two RELEASE lines, and an answer cached from the first check would
    // fail.
    EXPECT_EQ(framework->channelQueries(), (std::vector<Channels>{{}, {"beta"}, {}}));
    EXPECT_EQ(logged("> BETA"), 1);
    EXPECT_EQ(logged("> RELEASE"), 2);
}

TEST_F(UpdateControllerTest, BannerShowsForAnAvailableUpdateNotHiddenAndNotBeingChecked) {
    struct Case {
        bool available;
        std::optional<runtime::Duration> hiddenFor;  // from now; negative: past
        bool checking;
        bool shown;
    };
    // The hide time is exclusive: at 0s it equals now and the banner is back, while 1s ahead still
    // hides it. The third row shows that a running check hides the banner even when an update is
    // available.
    const std::vector<Case> cases = {
        {true, std::nullopt, false, true},  {false, std::nullopt, false, false}, {true, std::nullopt, true, false},
        {true, -1s, false, true},           {true, 0s, false, true},             {true, 1s, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.available << " " << (row.hiddenFor ? row.hiddenFor->count() : -999)
                                        << " " << row.checking);
        controller.isUpdateAvailable = row.available;
        controller.isCheckingForUpdates = row.checking;
        controller.hideUpdateBannerUntil =
            row.hiddenFor ? std::optional(runtime::wallNow() + *row.hiddenFor) : std::nullopt;
        EXPECT_EQ(controller.shouldShowUpdateBanner(), row.shown);
    }
}

// The waits add up: 2s always, 5s more when the framework is busy, and 10s more when a download is
// running. This gives 2s, 2 + 5 = 7s and 7 + 10 = 17s for the three rows.
TEST_F(UpdateControllerTest, ManualCheckWaitsTwoThenFiveForInformationAndTenForTheDownload) {
    struct Case {
        const char* name;
        bool busy;
        bool downloading;  // a scheduled check's download already runs
        runtime::Duration backgroundCheckAt;
        runtime::Duration endsAt;
    };
    const std::vector<Case> cases = {
        {"idle framework", false, false, 2s, 2s},
        {"busy, nothing downloads", true, false, 7s, 7s},
        {"busy while downloading", true, true, 7s, 17s},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has its own loop and controller, so no timer or flag carries over. The loop is
        // declared first and therefore outlives the controller that schedules on it.
        runtime::TestLoop caseLoop;
        UpdateController caseController{[&](auto& updater, auto& driver) { return makeFramework(updater, driver); }};
        framework->setSessionInProgress(row.busy);
        if (row.downloading) {
            framework->offer(updateItem());
            // An hour is far longer than the 17s limit, so the wait ends by timeout and not
            // because the download finished.
            framework->setDownload(1h);
            framework->checkForUpdatesInBackground();
            caseLoop.runUntilIdle();
        }
        // In the downloading row the scheduled check has already been recorded, so the later
        // counts are taken relative to this one.
        const auto before = framework->requests().size();
        caseController.hideUpdateBannerUntil = runtime::wallNow() + 1h;
        const auto start = caseLoop.now();
        // Moves to an absolute offset from start by advancing only the difference. After
        // at(1999ms), at(2s) advances one more millisecond, which places each check just before
        // and exactly on the deadline.
        const auto at = [&](runtime::Duration offset) { caseLoop.advance(start + offset - caseLoop.now()); };
        caseController.checkForUpdatesAndWaitForDownload();
        caseLoop.runUntilIdle();
        EXPECT_TRUE(caseController.isCheckingForUpdates.get());
        // A manual check cancels an earlier request to hide the banner, set one hour ahead above.
        EXPECT_EQ(caseController.hideUpdateBannerUntil.get(), std::nullopt);
        at(row.backgroundCheckAt - 1ms);
        EXPECT_EQ(framework->requests().size(), before + 1);  // the probe
        at(row.backgroundCheckAt);
        EXPECT_EQ(framework->requests().size(), before + 2);
        EXPECT_EQ(framework->requests().back(), ScriptedSoftwareUpdater::Request::background);
        // In the first two rows checking ends at the same moment as the background check starts,
        // so there is no interval to test in between.
        if (row.endsAt > row.backgroundCheckAt) {
            at(row.endsAt - 1ms);
            EXPECT_TRUE(caseController.isCheckingForUpdates.get());
            at(row.endsAt);
        }
        EXPECT_FALSE(caseController.isCheckingForUpdates.get());
    }
}

TEST_F(UpdateControllerTest, ImmediateCheckWaitsForABusyFrameworkThenGivesUp) {
    framework->setSessionInProgress(true);
    auto task = installImmediately();
    // The ten waits, numbered 0 to 9, fill 30 seconds in total. At 29s the task is still pending,
    // and the last second lets it give up with false.
    loop.advance(29s);
    EXPECT_FALSE(task.isCompleted());
    loop.advance(1s);
    ASSERT_TRUE(test_support::runUntilCompleted(loop, task));
    EXPECT_FALSE(task.result());
    for (int wait = 0; wait < 10; ++wait)
        EXPECT_EQ(logged("session in progress > waiting " + std::to_string(wait)), 1) << wait;
    // This also protects the loop above, since a "waiting 10" message would be counted as a second
    // "waiting 1".
    EXPECT_EQ(logged("session in progress > waiting 10"), 0);
    EXPECT_EQ(logged("session still in progress > aborting"), 1);
    EXPECT_TRUE(framework->requests().empty());
    // Giving up must leave the immediate-install window closed; otherwise a later scheduled
    // download could install without being asked for.
    EXPECT_FALSE(controller.immediatelyInstallDownloadedUpdateUntil);

    // Idle: true at once, the window open for a minute.
    framework->setSessionInProgress(false);
    auto idle = installImmediately();
    loop.runUntilIdle();
    ASSERT_TRUE(idle.isCompleted());
    EXPECT_TRUE(idle.result());
    // The window is measured from this call and no time has passed on the test clock, so the end
    // is exactly now plus 60s.
    EXPECT_EQ(controller.immediatelyInstallDownloadedUpdateUntil, runtime::wallNow() + 60s);
    EXPECT_EQ(framework->requests(), std::vector{ScriptedSoftwareUpdater::Request::background});
}

TEST_F(UpdateControllerTest, WithoutAnUpdaterTheFlowsOnlyLog) {
    // A factory returning null models an updater that could not be created. Both flows must return
    // early without dereferencing it.
    UpdateController bare{[](auto&, auto&) { return std::unique_ptr<platform::services::SoftwareUpdater>(); }};
    bare.checkForUpdatesAndWaitForDownload();
    auto task = runtime::spawn(runtime::Executor::main(), [&] { return bare.checkForUpdatesAndInstallImmediately(); });
    loop.runUntilIdle();
    EXPECT_FALSE(bare.isCheckingForUpdates.get());
    // The user-initiated mark is set even though no check can start, whereas the checking flag
    // ends up false.
    EXPECT_TRUE(bare.isUserInitiatedUpdateCheck);
    ASSERT_TRUE(task.isCompleted());
    EXPECT_FALSE(task.result());
    // The two flows log different texts, so each count of one belongs to a single flow.
    EXPECT_EQ(logged("updaterControler is not set"), 1);
    EXPECT_EQ(logged("updaterController is not set"), 1);
}

TEST_F(UpdateControllerTest, ADownloadWithinTheMinuteInstallsAtOnceALaterOneOnQuit) {
    struct Case {
        runtime::Duration download;
        bool immediate;
    };
    // The window is 60s from the start of the check. A download of 59s ends inside it and is
    // installed at once; one of 61s ends outside it and waits for quit. Both leave the update
    // marked ready and available.
    for (const auto& row : {Case{59s, true}, Case{61s, false}}) {
        SCOPED_TRACE(row.download.count());
        runtime::TestLoop caseLoop;
        UpdateController caseController{[&](auto& updater, auto& driver) { return makeFramework(updater, driver); }};
        framework->offer(updateItem());
        framework->setDownload(row.download);
        auto task =
            runtime::spawn(runtime::Executor::main(), [&] { return caseController.checkForUpdatesAndInstallImmediately(); });
        caseLoop.runUntilIdle();
        EXPECT_TRUE(caseController.isDownloadInProgress.get());
        caseLoop.advance(row.download);
        EXPECT_TRUE(caseController.isReadyToInstallUpdateOnRelaunch.get());
        // Answering true means the controller takes over the installation itself, so it must match
        // the count of immediate installations on the next line.
        EXPECT_EQ(framework->lastInstallOnQuitAnswer(), row.immediate);
        EXPECT_EQ(framework->immediateInstallations(), row.immediate ? 1 : 0);
        EXPECT_FALSE(caseController.isDownloadInProgress.get());
        EXPECT_TRUE(caseController.isUpdateAvailable.get());
    }
}

TEST_F(UpdateControllerTest, NoUpdateAlertNamesTheVersionOnceAfterAManualCheckThatFoundOne) {
    framework->offer(updateItem());
    controller.checkForUpdatesAndWaitForDownload();
    // 20s is more than the longest wait of a manual check, 17s, so a missing alert is not just a
    // late one.
    loop.advance(20s);
    EXPECT_TRUE(appkit::Alert::history().empty());
    EXPECT_TRUE(controller.isUserInitiatedUpdateCheck);  // kept after a found update

    // A scheduled check that finds nothing shows it, once.
    framework->offer(std::nullopt);
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    // The first empty check consumes the user-initiated mark, so this second one must add no
    // alert.
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    ASSERT_EQ(appkit::Alert::history().size(), 1u);
    const auto& alert = appkit::Alert::history().front();
    EXPECT_EQ(alert.alertStyle, appkit::AlertStyle::informational);
    EXPECT_EQ(alert.messageText, "You're up to date");
    // The text names the version in use, not the 2.6.0 offered earlier.
    EXPECT_EQ(alert.informativeText, "You have the latest version (2.5.0).");
    EXPECT_EQ(alert.buttonTitles, std::vector<std::string>{"OK"});
    EXPECT_FALSE(controller.isUserInitiatedUpdateCheck);
}

TEST_F(UpdateControllerTest, AFailedDownloadKeepsTheUpdateAvailableAndStoresItsVersion) {
    framework->offer(updateItem("2.7.1"));
    // The download runs for three seconds and then fails with this text, so the in-progress flag
    // can be seen both set and cleared.
    framework->setDownload(3s, "connection lost");
    framework->checkForUpdatesInBackground();
    loop.runUntilIdle();
    EXPECT_TRUE(controller.isDownloadInProgress.get());
    loop.advance(3s);
    EXPECT_FALSE(controller.isDownloadInProgress.get());
    // Failure ends the download but not the offer: the update stays available, is not ready to
    // install, and its display version remains in settings.
    EXPECT_TRUE(controller.isUpdateAvailable.get());
    EXPECT_FALSE(controller.isReadyToInstallUpdateOnRelaunch.get());
    EXPECT_EQ(SettingsStore::shared().defaults().string(Scribora::SettingsKey::latestAppVersion), "2.7.1");
    EXPECT_EQ(logged("2.7.1 > Error: connection lost"), 1);
}

TEST_F(UpdateControllerTest, InstallIfReadyIsSilentWhenNothingWaits) {
    // Drops messages logged during setup, so the empty check below covers this call alone.
    logs.clear();
    controller.checkIfReadyToInstallAndRestart();
    // One second is well past the 100ms exit delay, so a restart started by mistake would show up
    // in exits.
    loop.advance(1s);
    EXPECT_TRUE(logs.messages().empty());
    EXPECT_TRUE(runner.detachedStarts().empty());
    EXPECT_TRUE(exits.empty());

    controller.isReadyToInstallUpdateOnRelaunch = true;
    controller.checkIfReadyToInstallAndRestart();
    loop.advance(100ms);
    EXPECT_EQ(logged("update ready to install > restarting app"), 1);
    EXPECT_EQ(exits, std::vector{0});
}

// With sh -c, the argument after the script becomes $0, so arguments 4 and 5 are $1 and $2. The
// script text is constant and quotes both, so the path is never parsed as shell code. The process
// exits after 0.1s while the shell sleeps for 3s, so open runs once the old instance has had time
// to end.
TEST_F(UpdateControllerTest, RestartHandsThePathToTheShellAsOneArgumentAndExitsAfterATenthOfASecond) {
    controller.restartApp();
    ASSERT_EQ(runner.detachedStarts().size(), 1u);
    const auto launch = runner.detachedStarts().front();
    EXPECT_EQ(launch.executable, platform::services::systemToolPath("/usr/bin/nohup"));
    ASSERT_EQ(launch.arguments.size(), 6u);
    EXPECT_EQ(launch.arguments[0], "/bin/sh");
    EXPECT_EQ(launch.arguments[1], "-c");
    EXPECT_EQ(launch.arguments[2], "sleep 3; exec \"$1\" \"$2\"");
    EXPECT_EQ(launch.arguments[4], platform::services::systemToolPath("/usr/bin/open").string());
    EXPECT_EQ(launch.arguments[5], running.string());
    EXPECT_EQ(logged("RESTARTING " + running.string()), 1);
    // Checks both sides of the delay: nothing at 99ms, one exit with status 0 at 100ms.
    loop.advance(99ms);
    EXPECT_TRUE(exits.empty());
    loop.advance(1ms);
    EXPECT_EQ(exits, std::vector{0});

    // A relauncher that cannot start is logged; the process still ends.
    runner.failToStart(platform::services::systemToolPath("/usr/bin/nohup"));
    controller.restartApp();
    loop.advance(100ms);
    EXPECT_EQ(logged("process run failed with error"), 1);
    // exits accumulates over the test, so the second 0 comes from the restart whose relauncher
    // failed.
    EXPECT_EQ(exits, (std::vector{0, 0}));
}

}  // namespace
