/*
 * Sets up and tears down the process-wide state that the menu bar tests share, and offers helpers
 * for time zones, recorded events and log lines. The bundle environment is registered during
 * static initialisation, before the tests run. The fixture's members come first, then its
 * constructor body points the bundle, settings and simulated system at test values. The destructor
 * resets them while those members still exist.
 */
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"

#include "Scribora/app-shell/tests/TestApplicationBundle.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>

namespace Scribora::testing {
namespace {

// GoogleTest takes ownership of the environment. The variable exists so that the registration runs
// at static initialisation.
[[maybe_unused]] const auto* const kBundle =
    ::testing::AddGlobalTestEnvironment(new TestApplicationBundle("scribora-menu-bar"));

void resetSystem() {
    platform::appkit::Application::shared().resetForTesting();
    platform::appkit::Workspace::shared().resetForTesting();
    platform::appkit::Screen::setScreens(platform::appkit::Screen::defaultScreens());
    platform::accessibility::ProcessTrust::setTrusted(true);
}

}  // namespace

// createDefault returns a copy owned by the caller, taken before the body replaces the default.
// ICU gives an unknown identifier a zone that behaves like GMT, not an error.
ScopedTimeZone::ScopedTimeZone(const std::string& identifier) : previous_(icu::TimeZone::createDefault()) {
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(identifier.c_str()));
}

// adoptDefault takes ownership, so release() prevents a second delete. Nested scopes must end in
// reverse order, as locals do.
ScopedTimeZone::~ScopedTimeZone() { icu::TimeZone::adoptDefault(previous_.release()); }

platform::runtime::WallTime localTime(const std::string& zone, int year, int month, int day, int hour, int minute,
                                      int second) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(zone.c_str()), status);
    // A new calendar holds the current time. Clearing it also drops the milliseconds, so the
    // result falls on a whole second.
    calendar.clear();
    // ICU counts months from 0, so March, passed as 3, is set as 2.
    calendar.set(year, month - 1, day, hour, minute, second);
    const UDate date = calendar.getTime(status);
    EXPECT_TRUE(U_SUCCESS(status));
    return platform::runtime::WallTime(std::chrono::milliseconds(static_cast<std::int64_t>(date)));
}

MenuBarTest::MenuBarTest() {
    platform::foundation::Bundle::setMain(platform::foundation::Bundle::open(TestApplicationBundle::path()));
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));
    resetSystem();
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
    // The shared accessibility monitor follows the workspace only once its
    // start-up has run on the clock: run it in the test that makes it, so
    // that a test which never advances the clock leaves no deaf monitor.
    static bool monitorStarted = false;
    if (!monitorStarted) {
        (void)AXMonitor::shared();
        loop.advance(std::chrono::milliseconds(100));
        loop.runUntilIdle();
        monitorStarted = true;
    }
}

MenuBarTest::~MenuBarTest() {
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
    // The shared checker outlives the fixture, so a status set by one test, such as done in
    // PauseTest, must not reach the next.
    Checker::shared().status = CheckerStatus::blocked();
    resetSystem();
    // Work queued by the test or by the reset runs here, while the loop, tracker and desktop
    // members are still alive.
    loop.runUntilIdle();
    SettingsStore::setSharedDefaults(std::nullopt);
}

// Returns exact name matches in recorded order, so back() is the latest one. The result is empty
// when nothing matches.
std::vector<test_support::RecordingTracker::TrackedEvent> MenuBarTest::eventsNamed(const std::string& name) const {
    std::vector<test_support::RecordingTracker::TrackedEvent> found;
    for (const auto& event : tracker->events()) {
        if (rawValue(event.event) == name) found.push_back(event);
    }
    return found;
}

// Counts messages, not occurrences: a message that holds the text twice adds one.
std::size_t MenuBarTest::logLines(const std::string& containing) const {
    const auto messages = logs.messages();
    return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
        return message.find(containing) != std::string::npos;
    }));
}

}  // namespace Scribora::testing
