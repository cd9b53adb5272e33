/*
 * Gives the onboarding tests a clean application and short ways to drive and observe it. The
 * constructor installs the test bundle and fresh settings, resets the shared controllers and
 * starts from an untrusted process; the destructor resets them again and puts the common defaults
 * back. Tests move time with advance, which also runs the work that falls due. They call
 * markEvents and then read the tracker through eventsNamed or eventNames, which see only what came
 * after the mark.
 */
#include "Scribora/onboarding/tests/OnboardingTest.hpp"

#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/onboarding/ConfettiController.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Fixture.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace Scribora::testing {
namespace {

// Registered while statics are initialised, because GoogleTest wants its environments before
// RUN_ALL_TESTS. The framework owns and deletes the object; the pointer exists only to make the
// call happen.
[[maybe_unused]] const auto* const kOnboardingBundle =
    ::testing::AddGlobalTestEnvironment(new TestApplicationBundle("scribora-onboarding"));

// These singletons outlive a test, so this runs at both ends of each one. The controllers let go
// of their windows first, and the application, workspace and screens beneath them are reset last.
void resetOnboardingSystem() {
    LaunchWindowController::shared().resetForTesting();
    SettingsController::shared().resetForTesting();
    OnboardingController::shared().resetForTesting();
    // A burst of an earlier test may still be on screen.
    auto& confetti = ConfettiController::shared();
    for (const auto& window : confetti.confettiWindows) window->close();
    confetti.confettiWindows.clear();
    auto& hints = MenuBarHintController::shared();
    hints.hideHint();
    // A hint shown by an earlier test may still have its closing pending. Cancelling before the
    // handle is dropped keeps that task from hiding a later test's hint.
    if (hints.closeTask) hints.closeTask->cancel();
    hints.closeTask.reset();
    platform::appkit::Application::shared().resetForTesting();
    platform::appkit::Workspace::shared().resetForTesting();
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
}

}  // namespace

OnboardingTest::OnboardingTest() {
    // The bundle and the settings are in place before the reset below, whose calls to shared() may
    // be the first to touch the controllers.
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(TestApplicationBundle::path()));
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    resetOnboardingSystem();
    platform::accessibility::ProcessTrust::setTrusted(false);
    // Static, so the monitor is started by the first test of the process alone. Only that test
    // spends the extra 100 ms on the virtual clock.
    static bool monitorStarted = false;
    if (!monitorStarted) {
        (void)AXMonitor::shared();
        loop.advance(std::chrono::milliseconds(100));
        loop.runUntilIdle();
        monitorStarted = true;
    }
    MenuBarExtraController::shared().statusItem().setVisible(true);
}

OnboardingTest::~OnboardingTest() {
    resetOnboardingSystem();
    AXMonitor::shared().focus.set(std::nullopt);
    Checker::shared().status = CheckerStatus::blocked();
    platform::accessibility::ProcessTrust::setTrusted(true);
    // Lets work set off by the resets finish while this test's settings are still installed. They
    // are taken away only afterwards.
    loop.runUntilIdle();
    SettingsStore::setSharedDefaults(std::nullopt);
}

std::vector<test_support::RecordingTracker::TrackedEvent> OnboardingTest::eventsSinceMark() const {
    auto events = tracker->events();
    // The min keeps the range valid if the tracker holds fewer events than were marked: with a
    // mark of 5 and 3 events, all 3 are erased and the result is empty.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(eventsMark_, events.size())));
    return events;
}

void OnboardingTest::markEvents() { eventsMark_ = tracker->events().size(); }

std::vector<test_support::RecordingTracker::TrackedEvent> OnboardingTest::eventsNamed(const std::string& name) const {
    std::vector<test_support::RecordingTracker::TrackedEvent> found;
    for (const auto& event : eventsSinceMark()) {
        if (rawValue(event.event) == name) found.push_back(event);
    }
    return found;
}

std::vector<std::string> OnboardingTest::eventNames() const {
    std::vector<std::string> names;
    for (const auto& event : eventsSinceMark()) names.emplace_back(rawValue(event.event));
    return names;
}

std::size_t OnboardingTest::logLines(const std::string& containing) const {
    const auto messages = logs.messages();
    // Counts messages, not occurrences, so a message holding the text twice adds one.
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(containing) != std::string::npos;
    }));
}

platform::desktop::ProcessId OnboardingTest::load(const std::string& file) {
    return platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / file);
}

void OnboardingTest::installSettings() {
    std::ifstream stream(std::filesystem::path(AX_FIXTURES_DIR) / "system-settings.json");
    auto fixture = nlohmann::json::parse(stream);
    // Overrides the fixture so that System Settings is known to the simulated desktop but not yet
    // running. A fixture file that cannot be read makes the parse above throw.
    fixture["running"] = false;
    platform::desktop::loadFixture(simulated, fixture, AX_FIXTURES_DIR);
}

// Moves the virtual clock and then runs the loop until nothing is due. advance(0) moves no time
// and just delivers pending work. The cast truncates to the clock's own unit.
void OnboardingTest::advance(double seconds) {
    loop.advance(std::chrono::duration_cast<platform::runtime::Duration>(std::chrono::duration<double>(seconds)));
    loop.runUntilIdle();
}

}  // namespace Scribora::testing
