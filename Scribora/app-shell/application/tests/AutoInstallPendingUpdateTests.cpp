#include "Scribora/app-shell/application/AutoInstallPendingUpdate.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "testing/RecordingProcessRunner.hpp"
#include "testing/ScriptedSoftwareUpdater.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace runtime = platform::runtime;
using namespace std::chrono_literals;
using test_support::ScriptedSoftwareUpdater;

struct AutoInstallCase {
    const char* name;
    // How long before now the last check was stored (negative: in the future).
    std::optional<runtime::Duration> lastCheckedAgo;
    // The framework stays busy, so that the check answers false.
    bool busy;
    bool updateReady;
    bool throttled;
    bool restarts;
};

class AutoInstallPendingUpdateTest : public ApplicationTest, public ::testing::WithParamInterface<AutoInstallCase> {
protected:
    AutoInstallPendingUpdateTest() : scopedRunner(runner) {
        controller.setProcessExitForTesting([this](int status) { exits.push_back(status); });
    }

    std::unique_ptr<platform::services::SoftwareUpdater> makeFramework(platform::services::UpdaterDelegate& updater,
                                                                       platform::services::UserDriverDelegate& driver) {
        auto made = std::make_unique<ScriptedSoftwareUpdater>(updater, driver);
        framework = made.get();
        return made;
    }

    test_support::RecordingProcessRunner runner;
    test_support::ScopedProcessRunner scopedRunner;
    std::vector<int> exits;
    ScriptedSoftwareUpdater* framework = nullptr;
    UpdateController controller{[this](auto& updater, auto& driver) { return makeFramework(updater, driver); }};
    platform::foundation::Logger log{"com.scribora.desktop", "AppDelegate"};
};

TEST_P(AutoInstallPendingUpdateTest, ChecksAtMostOnceADayAndFallsBackToTheReadyUpdate) {
    const auto& run = GetParam();
    const auto now = runtime::wallNow();
    std::optional<SettingsStore::Date> stored;
    if (run.lastCheckedAgo) stored = now - *run.lastCheckedAgo;
    SettingsStore::shared().setDate(SettingsKey::lastCheckedForAutoUpdateInstall, stored);
    framework->setSessionInProgress(run.busy);
    controller.isReadyToInstallUpdateOnRelaunch = run.updateReady;

    autoInstallPendingUpdate(log, controller);
    // Past the busy framework's ten waits and the restart's pause.
    loop.advance(31s);
    loop.advance(1s);

    EXPECT_EQ(logLines("> Last auto update check is less than 24 hours ago > do nothing"), run.throttled ? 1u : 0u);
    const bool checked = !run.throttled && !run.busy;
    EXPECT_EQ(framework->requests().size(), checked ? 1u : 0u);
    // Only a check that ran moves the throttle on, to the time it was asked for.
    EXPECT_EQ(SettingsStore::shared().lastCheckedForAutoUpdateInstall(), checked ? std::optional(now) : stored);
    EXPECT_EQ(logLines("> update check failed > checking for installable update"),
              !run.throttled && run.busy ? 1u : 0u);
    EXPECT_EQ(exits, run.restarts ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(runner.detachedStarts().size(), run.restarts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AutoInstallPendingUpdateTest,
    ::testing::Values(AutoInstallCase{"OneMinuteShortOfADay", 23h + 59min, false, false, true, false},
                      AutoInstallCase{"InTheFuture", -1h, false, true, true, false},
                      AutoInstallCase{"ExactlyADayAgo", 24h, false, false, false, false},
                      AutoInstallCase{"NeverChecked", std::nullopt, false, false, false, false},
                      AutoInstallCase{"CheckFailsWithAnUpdateReady", 25h, true, true, false, true},
                      AutoInstallCase{"CheckFailsWithNothingReady", std::nullopt, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Scribora::testing
