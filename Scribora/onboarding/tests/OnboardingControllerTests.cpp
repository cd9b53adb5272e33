// The onboarding window's life: how it is opened, the step-opened events and
// the hint its closing leaves under the status item.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/runtime/Clock.hpp"

#include <gmock/gmock.h>

#include <chrono>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class OnboardingControllerTest : public OnboardingTest {
protected:
    static OnboardingController& controller() { return OnboardingController::shared(); }
    static MenuBarHintController& hints() { return MenuBarHintController::shared(); }
};

TEST_F(OnboardingControllerTest, ShowBuildsAHiddenFloatingWindowAndShowsItCentredAndKeyLater) {
    auto& checker = Checker::shared();
    // Starts from done so that the blocked status checked below must come from opening the window.
    // The fixture leaves the checker blocked after each test, which would otherwise hide the
    // change.
    checker.status = CheckerStatus::done();
    controller().showOnboarding(SetupStep::welcome_1);

    const auto window = controller().onboardingWindow;
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->title, "Onboarding");
    // Level 3 is AppKit's floating level, which keeps the window above ordinary ones.
    EXPECT_EQ(window->level().rawValue, 3);
    EXPECT_EQ(window->accessibility().title, "OnboardingWindow");
    EXPECT_EQ(window->contentViewController()->hostingView().accessibility().identifier, "OnboardingView");
    EXPECT_TRUE(checker.status.get().is(CheckerStatus::Case::blocked));

    // The same delay as for the launch window: hidden at 0.19 s, visible and key at 0.20 s.
    advance(0.19);
    EXPECT_FALSE(window->isVisible());
    advance(0.01);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(window->frame().width, 480);
    const auto screen = platform::appkit::Screen::main()->visibleFrame;
    EXPECT_NEAR(window->frame().midX(), screen.midX(), 1);
    EXPECT_EQ(controller().activeStep, SetupStep::welcome_1);

    // A second call keeps the window and its step.
    controller().showOnboarding(SetupStep::accessibility_3);
    advance(0.2);
    EXPECT_EQ(controller().onboardingWindow, window);
    EXPECT_EQ(controller().activeStep, SetupStep::welcome_1);
}

TEST_F(OnboardingControllerTest, StartedOnboardingIsSentOnlyWhenTheFirstUseIsToday) {
    struct Case {
        const char* name;
        std::optional<std::chrono::hours> firstUseAgo;
        std::size_t sent;
    };
    // On the clock's own time, 0h gives the present moment and so today, while 24h earlier falls
    // on the day before. The last case has no date at all, which counts as not today.
    for (const auto& c : {Case{"today", 0h, 1}, Case{"yesterday", 24h, 0}, Case{"none", std::nullopt, 0}}) {
        SCOPED_TRACE(c.name);
        // Marking at the top of each round also discards what the reset at the end of the previous
        // round may have sent.
        markEvents();
        if (c.firstUseAgo) SettingsStore::shared().setDate("firstUse", platform::runtime::wallNow() - *c.firstUseAgo);
        else SettingsStore::shared().setDate("firstUse", std::nullopt);
        controller().showOnboarding(SetupStep::welcome_1);
        const auto started = eventsNamed("started_onboarding");
        // Has to be an ASSERT, because started[0] is read next and would be out of range on an
        // empty list.
        ASSERT_EQ(started.size(), c.sent);
        if (c.sent) {
            EXPECT_TRUE(started[0].onlyOnce);
            EXPECT_EQ(started[0].context, TrackerEventContext::onboarding);
        }
        // Without the reset the window would stay open, and the next case's showOnboarding would
        // merely keep it instead of starting again.
        controller().resetForTesting();
    }
}

TEST_F(OnboardingControllerTest, StepOpenedEventsGoFromTheStepDownToTheWelcomeEachOnceOnly) {
    // Works without a window. Step 4 sends its own event and then those of the steps below it:
    // get_started for 4, ax for 3, app_select for 2 and welcome for 1, four events in all.
    controller().trackStepOpened(SetupStep::openApp_4);
    EXPECT_THAT(eventNames(), ElementsAre("opened_onboarding_step_get_started", "opened_onboarding_step_ax",
                                          "opened_onboarding_step_app_select", "opened_onboarding_step_welcome"));
    for (const auto& name : eventNames()) EXPECT_TRUE(eventsNamed(name).at(0).onlyOnce) << name;
    EXPECT_EQ(eventsNamed("opened_onboarding_step_ax").at(0).context, TrackerEventContext::onboarding_step_ax);
    advance(0);
    // The four events share a single sync with a timeout of 5000 ms, seen once the loop has run.
    EXPECT_THAT(tracker->syncTimeouts(), ElementsAre(5000ms));
}

TEST_F(OnboardingControllerTest, ClosingUntrustedAsksToFinishTheSetupForTwentySeconds) {
    // Brings TextEdit to the front before onboarding opens. The hint's event below reports it as
    // the app in use. Trust needs no line here, as the fixture starts each test untrusted.
    simulated.activate(load("textedit.json"));
    loop.runUntilIdle();
    controller().showOnboarding(SetupStep::welcome_1);
    advance(0.2);
    markEvents();

    // Goes through the close button's path, which sends closed_onboarding_window. The plain
    // close() used for the trusted case sends no such event.
    controller().onboardingWindow->performClose();
    loop.runUntilIdle();

    EXPECT_FALSE(controller().onboardingWindow);
    const auto closed = eventsNamed("closed_onboarding_window");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].context, TrackerEventContext::onboarding_step_welcome);
    EXPECT_EQ(closed[0].properties->at("step"), "welcome_1");
    EXPECT_EQ(hints().hint.title.get(), "Finish the setup here");
    EXPECT_EQ(hints().hint.trackingId.get(), "mx_is_ready");
    EXPECT_TRUE(hints().window.isVisible());
    const auto shown = eventsNamed("shown_onboarding_incomplete_hint");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, TrackerEventType::system);
    EXPECT_EQ(shown[0].appID, "com.apple.TextEdit");
    EXPECT_EQ(shown[0].properties->at("tracking_id"), "mx_is_ready");

    // 19.9 s after the close the hint is still up, and 19.9 + 0.1 = 20 s takes it down.
    advance(19.9);
    EXPECT_TRUE(hints().window.isVisible());
    advance(0.1);
    EXPECT_FALSE(hints().window.isVisible());
}

TEST_F(OnboardingControllerTest, ClosingTrustedWithAnEnabledAppSaysTheProductIsReady) {
    // Both conditions are set before the window closes, since the choice of hint is made at that
    // point: an enabled app and trust together give the ready text.
    SettingsStore::shared().setEnabledAppInfos(std::vector<AppInfo>{AppInfo("com.apple.mail")});
    platform::accessibility::ProcessTrust::setTrusted(true);
    controller().showOnboarding(SetupStep::accessibility_3);
    advance(0.2);
    markEvents();

    // close() skips the closing event but still leaves the hint, so the hint does not depend on
    // how the window was closed.
    controller().onboardingWindow->close();
    loop.runUntilIdle();

    EXPECT_EQ(hints().hint.title.get(), "Scribora is ready");
    EXPECT_EQ(eventsNamed("shown_onboarding_complete_hint").size(), 1u);
    EXPECT_TRUE(eventsNamed("closed_onboarding_window").empty());
}

TEST_F(OnboardingControllerTest, AnotherWindowsCloseIsIgnored) {
    controller().showOnboarding(SetupStep::welcome_1);
    platform::appkit::Window other;
    other.title = "Welcome";
    // A foreign window must change nothing: the onboarding window stays, no event goes out and no
    // hint appears.
    controller().windowWillClose(other);
    EXPECT_TRUE(controller().onboardingWindow);
    EXPECT_TRUE(eventsNamed("closed_onboarding_window").empty());
    EXPECT_FALSE(hints().window.isVisible());
}

}  // namespace
}  // namespace Scribora::testing
