// The built bundles installed in a temporary root, run as the desktop runs
// them: the main application sets up its login item and its uninstall
// helper's agent; a log-in starts the launcher, and moving the application
// to the Trash has the root's launchd runner start the helper. Other
// processes move everything here, so the waits are real ones with limits.

#include "Scribora/installation/tests/InstallationTestSupport.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/appkit/ApplicationProcesses.hpp"
#include "platform/foundation/FileLocations.hpp"
#include "platform/foundation/ProcessRunner.hpp"
#include "platform/foundation/SystemFolders.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/services/Launchd.hpp"
#include "platform/services/LoginItems.hpp"
#include "testing/FileContents.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/RealTimeWait.hpp"
#include "testing/ScopedEnvironment.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

namespace foundation = platform::foundation;
namespace services = platform::services;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr const char* kHelperIdentifier = "com.scribora.desktop.UninstallHelper";

// Room for a start-up, the helper's eleven seconds and its clean-up on a slow
// machine under full load; a fault still fails, only later.
bool helperAppsBecomeTrue(const std::function<bool()>& condition, std::chrono::milliseconds limit = 120s) {
    return installation_tests::becomesTrueWithin(condition, limit);
}

bool helperAppsProcessGone(int pid) {
    return helperAppsBecomeTrue([pid] { return ::kill(pid, 0) != 0; });
}

// Whether a launchctl of this root still runs: the main application loads its
// agent through one it does not wait for, which starts a runner if none runs.
bool helperAppsLaunchctlRuns() {
    const std::string home = "SCRIBORA_HOME=" + foundation::rootDirectory().string();
    std::error_code error;
    for (auto it = fs::directory_iterator("/proc", error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const auto command = test_support::readFile(it->path() / "cmdline");
        if (fs::path(command.substr(0, command.find('\0'))).filename() != "launchctl") continue;
        const auto environment = test_support::readFile(it->path() / "environ");
        if (("\0" + environment).find("\0" + home + '\0') != std::string::npos) return true;
    }
    return false;
}

std::vector<int> helperAppsRunning(const std::string& bundleIdentifier) {
    std::vector<int> running;
    for (const auto& process : platform::appkit::ApplicationProcesses::others())
        if (process.bundleIdentifier == bundleIdentifier) running.push_back(process.processIdentifier);
    return running;
}

class HelperApplicationsEndToEndTest : public testing::Test {
protected:
    HelperApplicationsEndToEndTest() {
        analytics.respond("POST", "/batch", test_support::ScriptedResponse::json("{}"));
        // What the applications start inherits the loopback hosts too.
        for (const auto& [name, value] : installation_tests::loopbackAppEnvironment(analytics.url("/batch")))
            environment.push_back(std::make_unique<test_support::ScopedEnvironment>(name, value));
        installation_tests::copyBuiltBundle(installed);
    }
    ~HelperApplicationsEndToEndTest() override {
        for (const char* identifier : {"com.scribora.desktop", "com.scribora.desktop.launcher", kHelperIdentifier})
            for (int pid : helperAppsRunning(identifier)) ::kill(pid, SIGKILL);
    }

    // Starts the installed main application and waits until its start-up
    // has set up the login item and the agent.
    int startMainApp() {
        const int pid = foundation::PosixProcessRunner().startDetached({installed / "Contents/MacOS/Scribora", {}});
        EXPECT_TRUE(helperAppsBecomeTrue(
            [&] { return mainLog().find("🕶️ setupUninstallHelper() > Complete") != std::string::npos; }))
            << mainLog();
        return pid;
    }
    std::string mainLog() const { return test_support::readFile(home.root() / "Library/Logs/Scribora/log.jsonl"); }
    std::string helperLog() const {
        return test_support::readFile(home.root() / "Library/Logs/Scribora Uninstall Helper/log.jsonl");
    }
    std::string runnerLog() const { return test_support::readFile(home.root() / "Library/Logs/launchd/log.jsonl"); }
    bool runnerLogs(const std::string& text) const {
        return helperAppsBecomeTrue([&] { return runnerLog().find(text) != std::string::npos; });
    }
    // The "action" of every usage event the analytics server received, in order.
    std::vector<std::string> sentActions() const {
        std::vector<std::string> actions;
        for (const auto& request : analytics.requests("POST", "/batch")) {
            const auto batch = nlohmann::json::parse(request.body);
            for (const auto& entry : batch.at("entries")) {
                if (entry.value("kind", "") != "event" || !entry.contains("properties")) continue;
                if (entry.at("properties").contains("action")) actions.push_back(entry.at("properties").at("action"));
            }
        }
        return actions;
    }

    test_support::TemporaryHome home;
    test_support::LoopbackServer analytics;
    std::vector<std::unique_ptr<test_support::ScopedEnvironment>> environment;
    fs::path installed = foundation::localApplicationsDirectory() / "Scribora.app";
};

TEST_F(HelperApplicationsEndToEndTest, ALogInStartsTheLauncherWhichOpensTheMainApplicationAndEnds) {
    const int first = startMainApp();
    ASSERT_TRUE(helperAppsBecomeTrue([] { return !services::enabledLoginItems().empty(); }));
    EXPECT_THAT(services::enabledLoginItems(), testing::ElementsAre("com.scribora.desktop.launcher"));
    ASSERT_TRUE(test_support::quitsOnControlC(first, [first] { return ::kill(first, 0) != 0; }, 120s));

    const auto started = services::simulateLogIn();
    ASSERT_EQ(started.size(), 1u);
    // The launcher opens the main application, which tells it to quit.
    ASSERT_TRUE(helperAppsProcessGone(started.front())) << mainLog();
    const auto main = helperAppsRunning("com.scribora.desktop");
    ASSERT_EQ(main.size(), 1u) << mainLog();
    EXPECT_TRUE(helperAppsRunning("com.scribora.desktop.launcher").empty());

    // The log-out ends the main application and the root's launchd runner,
    // once the start-up's load of the agent is through (else its launchctl
    // would start a runner after the log-out).
    ASSERT_TRUE(helperAppsBecomeTrue([&] {
        const auto log = mainLog();
        const std::string complete = "🕶️ setupUninstallHelper() > Complete";
        const auto first = log.find(complete);
        return first != std::string::npos && log.find(complete, first + 1) != std::string::npos;
    })) << mainLog();
    ASSERT_TRUE(helperAppsBecomeTrue([] { return !helperAppsLaunchctlRuns(); }));
    ASSERT_TRUE(services::launchdRunnerProcess());
    ::kill(main.front(), SIGTERM);
    ASSERT_TRUE(helperAppsProcessGone(main.front()));
    EXPECT_TRUE(helperAppsBecomeTrue([] { return !services::launchdRunnerProcess(); }));
}

TEST_F(HelperApplicationsEndToEndTest, MovingTheApplicationToTheTrashRunsTheUninstallHelperOnce) {
    const int main = startMainApp();
    ASSERT_TRUE(runnerLogs(std::string("Watching ") + kHelperIdentifier)) << runnerLog();
    ASSERT_TRUE(test_support::quitsOnControlC(main, [main] { return ::kill(main, 0) != 0; }, 120s));
    const auto agent = foundation::launchAgentsDirectory() / (std::string(kHelperIdentifier) + ".plist");
    const auto copy = foundation::applicationSupportDirectory() / "Scribora/Scribora Uninstall Helper.app";
    ASSERT_TRUE(fs::exists(agent));
    ASSERT_TRUE(fs::exists(copy / "Contents/MacOS/Scribora Uninstall Helper"));
    foundation::UserDefaults settings(Scribora::kAppGroupSuiteName);
    settings.set(Scribora::SettingsKey::firstUse,
                 foundation::PropertyValue(foundation::PropertyValue::Date(std::chrono::system_clock::now() - 48h)));
    settings.set(Scribora::SettingsKey::onboardingCompleted, foundation::PropertyValue(true));
    settings.set("sentOneTimeEvents", foundation::PropertyValue(foundation::PropertyValue::Array{"installed_app"}));

    fs::rename(installed, foundation::trashDirectory() / "Scribora.app");

    ASSERT_TRUE(runnerLogs(std::string(kHelperIdentifier) + " changed > started")) << runnerLog();
    // One run: a second, the prompt nobody answers, the ten-second flush, the clean-up.
    ASSERT_TRUE(helperAppsBecomeTrue([&] { return helperLog().find("> Completed > terminating") != std::string::npos; }))
        << helperLog();
    ASSERT_TRUE(helperAppsBecomeTrue([] { return helperAppsRunning(kHelperIdentifier).empty(); }));
    EXPECT_THAT(helperLog(), HasSubstr("> User declined feedback"));
    // The flush's batch may still be on its way when the helper has ended.
    EXPECT_TRUE(helperAppsBecomeTrue([&] { return sentActions().size() >= 2; })) << helperLog();
    const auto actions = sentActions();
    EXPECT_THAT(actions, testing::IsSupersetOf({"uninstalled-app", "declined-feedback"}));
    EXPECT_LT(std::find(actions.begin(), actions.end(), "uninstalled-app"),
              std::find(actions.begin(), actions.end(), "declined-feedback"));

    foundation::UserDefaults after(Scribora::kAppGroupSuiteName);
    EXPECT_TRUE(after.object(Scribora::SettingsKey::lastShownUninstallFeedbackPrompt).has_value());
    EXPECT_FALSE(after.object(Scribora::SettingsKey::firstUse).has_value());
    EXPECT_FALSE(after.object("sentOneTimeEvents").has_value());
    EXPECT_EQ(after.object(Scribora::SettingsKey::onboardingCompleted), foundation::PropertyValue(false));
    EXPECT_FALSE(fs::exists(agent));
    EXPECT_FALSE(fs::exists(copy));

    // The job stays loaded, but its program is gone: a later change runs nothing.
    // Until the runner has seen the helper end, it ignores changes.
    const auto log = runnerLog();
    const auto started = log.find(std::string(kHelperIdentifier) + " changed > started");
    ASSERT_NE(started, std::string::npos) << log;
    const auto open = log.find(" (", started);
    ASSERT_NE(open, std::string::npos) << log;
    ASSERT_TRUE(helperAppsProcessGone(std::stoi(log.substr(open + 2)))) << "the helper never ended";
    const auto helperRun = helperLog();
    fs::rename(foundation::trashDirectory() / "Scribora.app", installed);
    ASSERT_TRUE(runnerLogs(std::string(kHelperIdentifier) + " changed > no program at")) << runnerLog();
    EXPECT_EQ(helperLog(), helperRun);
}

}  // namespace
