#include "Scribora/app-shell/application/OnboardingDecision.hpp"
#include "Scribora/app-shell/application/VersionBookkeeping.hpp"
#include "Scribora/app-shell/application/tests/ApplicationTest.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/analytics/AnalyticsTracker.hpp"
#include "platform/services/CrashReporter.hpp"
#include "testing/RecordingCrashReportTransport.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "screen-overlay/ScreenOverlay.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <gmock/gmock.h>

#include <cstring>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;
using Window = OnboardingDecision::Window;

class StartupTest : public ApplicationTest {};

// The start-up runs once per process, as in the application: the shared
// controllers it wires keep what it set up.
TEST_F(StartupTest, RunsEveryStepInOrderAndWiresTheApplication) {
    auto& settings = SettingsStore::shared();
    settings.defaults().set(SettingsKey::currentAppVersion, std::string("1.2.0"));
    settings.setShowMenuBarExtrasIcon(false);
    settings.setOnboardingCompleted(true);

    AppDelegate delegate;
    auto& application = platform::appkit::Application::shared();
    application.setDelegate(&delegate);
    application.finishLaunching();
    loop.runUntilIdle();
    ASSERT_TRUE(delegate.installationTask() && delegate.installationTask()->isCompleted());

    std::vector<std::string> steps;
    for (const auto& message : messagesWith("🚀 setupAfterInstallation() > ")) {
        if (message.find("not in this build") == std::string::npos) steps.push_back(message.substr(message.find("> ") + 2));
    }
    EXPECT_THAT(steps, ElementsAre("EmergencyUpdate.checkForEmergencyUpdate()", "setupExperiments()",
                                   "UserEventMonitor.start()", "MenuBarExtraController.setupPopover()",
                                   "UserEventMonitor.delegate", "AXMonitor.permissionDelegate", "onboarding",
                                   "KeyboardShortcuts.onKeyDown(Paraphrasing_Open, Correction_Open)",
                                   "setupLoginItem()", "setupUninstallHelper()", "initializeLanguagesIfNeeded(from:)",
                                   "AccountController.shared", "currentAppVersion", "autoInstallPendingUpdate()",
                                   "OverlayWindowController.startObserving()", "LanguageDetector.shared",
                                   "WidgetController.setupSubscriptions()", "activationPolicy",
                                   "ScreenConfigurationMonitor.screens", "SelectionMonitor.start()",
                                   "ScreenOverlay.start(productName:)", "Checker.startObserving()",
                                   "ParaphraseLoader.start()"));
    // Every step is built: none says it is not in this build.
    EXPECT_EQ(logLines("> not in this build: "), 0u);
    for (const char* present : {"applicationWillFinishLaunching(_:) > InstallationController.identifyUserIfInstallingFromDiskImage()",
                                "applicationWillFinishLaunching(_:) > InstallationController.checkInstallation()",
                                "setupAfterInstallation() > setupUninstallHelper()",
                                "setupAfterInstallation() > setupLoginItem()",
                                "setupAfterInstallation() > setupExperiments()",
                                "setupAfterInstallation() > EmergencyUpdate.checkForEmergencyUpdate()",
                                "setupAfterInstallation() > autoInstallPendingUpdate()"}) {
        EXPECT_EQ(logLines(std::string("🚀 ") + present), 1u) << present;
        EXPECT_EQ(logLines(std::string("not in this build: ") + (std::strchr(present, '>') + 2)), 0u) << present;
    }
    EXPECT_EQ(logLines("📦 identifyUserIfInstallingFromDiskImage() > not running from disk image > skipping identification"), 1u);
    EXPECT_EQ(logLines("📦🧪 Development bundle at"), 1u);
    // Onboarding is completed: the launch window opens by itself.
    const auto& launches = LaunchWindowController::shared().showRequests();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].activate);
    EXPECT_EQ(launches[0].source, "automatic");
    EXPECT_EQ(tracker->crashReporterConfigurations(), 1);
    EXPECT_EQ(tracker->usageAnalyticsConfigurations(), 1);
    EXPECT_EQ(tracker->zizOrevevuConfigurations(), 1);
    EXPECT_EQ(logLines("🚀 Scribora 1.3.0 launching"), 1u);
    EXPECT_EQ(logLines("🚀 Scribora 1.3.0 did finish launching"), 1u);

    ASSERT_EQ(eventsNamed("launched_app").size(), 1u);
    EXPECT_EQ(eventsNamed("launched_app")[0].context, Tracker::EventContext::lifecycle);
    const auto updates = eventsNamed("update_success");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].type, Tracker::EventType::system);
    EXPECT_EQ(updates[0].properties->at("version"), "1.3.0");
    EXPECT_EQ(updates[0].properties->at("previous_version"), "1.2.0");
    EXPECT_EQ(logLines("<private> > successfully updated from <private> to <private>"), 1u);
    EXPECT_EQ(settings.defaults().string(SettingsKey::currentAppVersion), "1.3.0");

    EXPECT_EQ(application.activationPolicy(), platform::appkit::ActivationPolicy::regular);
    EXPECT_EQ(AXMonitor::shared().permissionDelegate(), &delegate);
    EXPECT_NE(delegate.userEventHandler, nullptr);
    ASSERT_TRUE(delegate.underlinesOverlayController);
    EXPECT_FALSE(delegate.underlinesOverlayController->windows().empty());
    EXPECT_TRUE(ScreenOverlay::ScreenOverlay::shared().isStarted());
    EXPECT_TRUE(ScreenOverlay::SelectionMonitor::shared().focusProvider);

    // A screen change announces the focus again.
    // On the empty desktop the monitor finds no focus to announce and says so.
    const auto announced = [&] { return logLines("> no axAppNotificationsObserver") + logLines("> no global focus element"); };
    const auto announcedBefore = announced();
    auto screens = platform::appkit::Screen::defaultScreens();
    screens.push_back(screens.front());
    platform::appkit::Screen::setScreens(screens);
    ScreenConfigurationMonitor::shared().screens.set(platform::appkit::Screen::screens());
    loop.runUntilIdle();
    EXPECT_GT(announced(), announcedBefore);

    // Focus changes reach the delegate once per application: a second field
    // of the same one sends nothing.
    platform::appkit::RunningApplication::Info notesInfo;
    notesInfo.bundleIdentifier = "com.apple.Notes";
    AXMonitor::Focus field;
    field.app = {AppInfo("com.apple.Notes"), std::make_shared<platform::appkit::RunningApplication>(notesInfo)};
    field.id = "first";
    auto otherField = field;
    otherField.id = "second";
    AXMonitor::shared().focus.set(field);
    AXMonitor::shared().focus.set(otherField);
    EXPECT_EQ(eventsNamed("focused_editor").size(), 1u);
    EXPECT_TRUE(eventsNamed("blurred_editor_focus").empty());
    AXMonitor::shared().focus.set(std::nullopt);

    application.setDelegate(nullptr);
}

// The analytics tracker itself, with its reports kept here: the crash
// reporter starts before the first event.
TEST_F(StartupTest, StartsTheCrashReporterBeforeTheFirstEvent) {
    SettingsStore::shared().setServerType("other");
    auto transport = std::make_shared<test_support::RecordingCrashReportTransport>();
    auto reporter = std::make_shared<platform::services::CrashReporter>(transport);
    const auto previous = Tracker::install(
        std::make_shared<AnalyticsTracker>(reporter, "https://0123456789abcdef0123456789abcdef@127.0.0.1/7"));

    AppDelegate delegate;
    auto& application = platform::appkit::Application::shared();
    application.setDelegate(&delegate);
    application.finishLaunching();
    loop.runUntilIdle();
    Tracker::install(previous);

    const auto trace = messagesWith("");
    const auto position = [&](const std::string& text) {
        return std::find_if(trace.begin(), trace.end(), [&](const auto& line) { return line.find(text) == 0; }) -
               trace.begin();
    };
    const auto step = position("🚀 applicationWillFinishLaunching(_:) > Tracker.configureCrashReporter()");
    // The crash reporter's own line, not the usage-analytics client's "configured in".
    const auto configured =
        std::find(trace.begin(), trace.end(), std::string("🔍 <private> > configured")) - trace.begin();
    ASSERT_LT(configured, static_cast<std::ptrdiff_t>(trace.size()));
    EXPECT_LT(step, configured);
    EXPECT_LT(configured, position("🚀 applicationWillFinishLaunching(_:) > Tracker.configureZizOrevevu()"));
    EXPECT_LT(configured, position("🚀 applicationWillFinishLaunching(_:) > launched_app"));
    EXPECT_TRUE(reporter->isStarted());
    EXPECT_EQ(transport->opens(), 1);
}

TEST(OnboardingDecisionTest, OpensOnboardingUntilCompletedThenTheLaunchWindow) {
    const auto now = platform::runtime::VirtualClock::defaultWallStart();
    struct Case {
        const char* name;
        OnboardingInputs inputs;
        OnboardingDecision expected;
    };
    const Case cases[] = {
        {"untrusted, first use 59 s ago", {false, false, now - 59s, false}, {false, true, Window::onboarding}},
        {"untrusted, first use 61 s ago", {false, false, now - 61s, false}, {false, false, Window::onboarding}},
        {"untrusted, no first use", {false, false, std::nullopt, false}, {false, false, Window::onboarding}},
        {"trusted completes onboarding", {true, false, now - 59s, false}, {true, false, Window::launchWindow}},
        {"trusted, launch window off", {true, false, std::nullopt, true}, {true, false, Window::none}},
        {"completed, untrusted", {false, true, std::nullopt, false}, {false, false, Window::launchWindow}},
        {"completed, launch window off", {false, true, now - 10s, true}, {false, false, Window::none}},
    };
    for (const auto& c : cases) EXPECT_EQ(decideOnboarding(c.inputs, now), c.expected) << c.name;
}

TEST(VersionBookkeepingTest, AnUpdateIsAStoredVersionSortingBeforeTheRunningOne) {
    EXPECT_EQ(detectVersionUpdate(std::nullopt, "1.3.0"), std::nullopt);
    EXPECT_EQ(detectVersionUpdate("1.3.0", "1.3.0"), std::nullopt);
    EXPECT_EQ(detectVersionUpdate("1.2.0", "1.3.0"), (VersionUpdate{"1.2.0", "1.3.0"}));
    // Compared as text, 1.10.0 sorts before 1.9.0.
    EXPECT_EQ(detectVersionUpdate("1.9.0", "1.10.0"), std::nullopt);
    EXPECT_EQ(detectVersionUpdate("1.4.0", "1.3.0"), std::nullopt);
}

}  // namespace
}  // namespace Scribora::testing
