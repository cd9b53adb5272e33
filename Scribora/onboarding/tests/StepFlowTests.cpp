// The onboarding's step flow through its window: which step follows which
// trigger, what each step sends and stores, and when the window closes.

#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/NotificationCenter.hpp"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

// The tests drive the one shared controller through its real window. What one opening leaves in
// the controller carries over to the next within a test, so a test that opens a second window
// calls resetForTesting() first.
class StepFlowTest : public OnboardingTest {
protected:
    // Installed before a step opens, so the Accessibility step's guidance has an application to
    // start.
    StepFlowTest() { installSettings(); }

    static OnboardingController& controller() { return OnboardingController::shared(); }

    // The shared pointer is taken before the clock moves. A test can therefore still read
    // isClosed() and frame() after the controller has dropped its own reference.
    std::shared_ptr<platform::appkit::Window> open(SetupStep step) {
        controller().showOnboarding(step);
        auto window = controller().onboardingWindow;
        advance(0.2);
        return window;
    }
    static ui::ViewHost& content(platform::appkit::Window& window) {
        return window.contentViewController()->hostingView().host();
    }
    // False covers two cases, no control with that identifier and a tap() that reports false. The
    // short circuit keeps tap() from being called on a missing control.
    static bool press(platform::appkit::Window& window, const std::string& identifier) {
        auto control = content(window).find(identifier);
        return control && control->tap();
    }
    // The guidance placed the window and started its loop.
    void settle() { advance(1.5); }
    // The list grows over a test, so compare the count with an earlier reading instead of a fixed
    // number.
    static std::size_t appkitOpenedPaneCount() {
        return platform::appkit::Workspace::shared().openedURLs().size();
    }
};

// Each row opens one step, fires one trigger and then checks the active step, the stored
// completion, the window and the controller's hold on it.
TEST_F(StepFlowTest, TransitionsOfTheSteps) {
    // expectedStep is read even when the window has closed: skipping or closing leaves activeStep
    // where it was.
    struct Case {
        const char* name;
        SetupStep start;
        std::function<void(StepFlowTest&, platform::appkit::Window&)> trigger;
        SetupStep expectedStep;
        bool completed;
        bool windowClosed;
    };
    // The result of press() is dropped on purpose of the table: the row where the Accessibility
    // step's primary button waits expects no change, whatever the tap reports.
    const auto primary = [](StepFlowTest&, platform::appkit::Window& w) { press(w, "OnboardingFooterPrimaryButton"); };
    const auto skip = [](StepFlowTest&, platform::appkit::Window& w) { press(w, "WelcomeViewSkipButton"); };
    const auto closeButton = [](StepFlowTest&, platform::appkit::Window& w) { w.performClose(); };
    // The loop's next tick notices it.
    const auto grant = [](StepFlowTest&, platform::appkit::Window&) {
        platform::accessibility::ProcessTrust::setTrusted(true);
    };
    // Skip and the close button both close the window, but skip stores completion and the close
    // button does not. A grant stores completion and keeps the window open for the next step.
    const std::vector<Case> cases = {
        {"welcome, primary button", SetupStep::welcome_1, primary, SetupStep::accessibility_3, false, false},
        {"welcome, the user closes", SetupStep::welcome_1, closeButton, SetupStep::welcome_1, false, true},
        {"app selection, primary button", SetupStep::appSelect_2, primary, SetupStep::accessibility_3, false, false},
        {"app selection, skip", SetupStep::appSelect_2, skip, SetupStep::appSelect_2, true, true},
        {"accessibility, the primary button waits", SetupStep::accessibility_3, primary, SetupStep::accessibility_3,
         false, false},
        {"accessibility, skip", SetupStep::accessibility_3, skip, SetupStep::accessibility_3, true, true},
        {"accessibility, granted", SetupStep::accessibility_3, grant, SetupStep::openApp_4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The trust and the stored completion live outside the controller, so they are put back
        // separately. Without that, a row after a skip would start with completion already true,
        // and a row after a grant would start trusted.
        controller().resetForTesting();
        platform::accessibility::ProcessTrust::setTrusted(false);
        SettingsStore::shared().setOnboardingCompleted(false);
        auto window = open(c.start);
        // The guidance loop has to be running before the grant trigger fires, because it is the
        // loop's tick that notices the new trust.
        settle();
        c.trigger(*this, *window);
        advance(0.2);
        EXPECT_EQ(controller().activeStep, c.expectedStep);
        EXPECT_EQ(SettingsStore::shared().onboardingCompleted(), c.completed);
        EXPECT_EQ(window->isClosed(), c.windowClosed);
        EXPECT_EQ(!controller().onboardingWindow, c.windowClosed);
        // In these rows the window closes either from a step before the guidance or by a skip, and
        // no loop may remain. Closing the window early in the Accessibility step is different: the
        // last test of this suite expects the loop to go on.
        if (c.windowClosed) {
            EXPECT_FALSE(controller().isAnnotationLoopRunning());
        }
    }
}

TEST_F(StepFlowTest, AGrantMovesOnWithinATickAndFinishesTheOnboardingOnce) {
    int posted = 0;
    // Observing starts before the window opens, so the later count of 1 also shows that opening
    // the step posts nothing.
    const auto token = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(NotificationName::accessibilityPermissionsChanged), nullptr,
        [&posted](const platform::foundation::Notification&) { ++posted; });
    auto window = open(SetupStep::accessibility_3);
    settle();
    EXPECT_TRUE(controller().isAnnotationLoopRunning());
    platform::accessibility::ProcessTrust::setTrusted(true);
    advance(0.2);
    EXPECT_EQ(controller().activeStep, SetupStep::openApp_4);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(eventsNamed("granted_permission").size(), 1u);
    EXPECT_EQ(eventsNamed("finished_onboarding").size(), 1u);
    // The count shows a single send in this run, while the flag is a property of the event itself,
    // so both are checked.
    EXPECT_TRUE(eventsNamed("finished_onboarding")[0].onlyOnce);
    EXPECT_TRUE(SettingsStore::shared().onboardingCompleted());
    // The open-app step sits at the bottom centre of its screen.
    const auto screen = platform::appkit::Screen::main()->frame;
    EXPECT_EQ(window->frame().midX(), screen.midX());
    // The onboarding started System Settings, so it ends it.
    EXPECT_FALSE(simulated.pidForBundleIdentifier(OnboardingController::kSettingsBundleID));
}

TEST_F(StepFlowTest, TheBackButtonIsThereOnlyWhenOpenedBeforeTheAccessibilityStep) {
    auto direct = open(SetupStep::accessibility_3);
    EXPECT_FALSE(content(*direct).find("WelcomeViewBackButton"));
    EXPECT_TRUE(content(*direct).find("WelcomeViewSkipButton"));
    // Makes the next opening start afresh at the welcome step, so the back button's presence
    // depends on that path alone.
    controller().resetForTesting();

    auto window = open(SetupStep::welcome_1);
    // Read after the direct opening above, so a pane it may have opened does not enter the
    // comparison.
    const auto panesOpened = appkitOpenedPaneCount();
    ASSERT_TRUE(press(*window, "OnboardingFooterPrimaryButton"));
    settle();
    EXPECT_TRUE(controller().isAnnotationLoopRunning());
    EXPECT_EQ(appkitOpenedPaneCount(), panesOpened + 1);
    // Kept now because going back changes the window's height, and the expected position depends
    // on the height before that change.
    const double accessibilityHeight = window->frame().height;
    ASSERT_TRUE(press(*window, "WelcomeViewBackButton"));
    // Zero seconds: going back has to stop the loop and move the window without the clock
    // advancing.
    advance(0);
    EXPECT_EQ(controller().activeStep, SetupStep::welcome_1);
    EXPECT_FALSE(controller().isAnnotationLoopRunning());
    const auto screen = platform::appkit::Screen::main()->frame;
    // Moved while it still had the Accessibility step's height; the welcome
    // step's height follows, keeping the top edge.
    EXPECT_EQ(window->frame().midX(), screen.midX());
    // The bottom edge is placed half a window height above the screen's bottom. With a height of
    // 400 the window spans 200 to 600 above screen.minY, and 600 is 400 * 1.5. The later height
    // change moves the bottom edge only.
    EXPECT_EQ(window->frame().maxY(), screen.minY() + accessibilityHeight * 1.5);

    // Forward again: no second step-opened event, but the guidance again.
    ASSERT_TRUE(press(*window, "OnboardingFooterPrimaryButton"));
    settle();
    EXPECT_EQ(appkitOpenedPaneCount(), panesOpened + 2);
    // The count covers the whole test: the direct opening and the two presses of the primary
    // button each reach the step.
    EXPECT_EQ(eventsNamed("opened_onboarding_step_ax").size(), 3u);
    for (const auto& sent : eventsNamed("opened_onboarding_step_ax")) EXPECT_TRUE(sent.onlyOnce);
    EXPECT_TRUE(controller().isAnnotationLoopRunning());
}

TEST_F(StepFlowTest, AWindowClosedDuringTheGuidanceIsNotMovedAndTheGrantTouchesNoGoneView) {
    auto window = open(SetupStep::accessibility_3);
    const auto before = window->frame();
    // Closed after the 0.2 seconds of open() and before settle(), so the guidance is still under
    // way when the window goes. Its later placement must leave the closed window's frame alone.
    window->performClose();
    settle();
    EXPECT_EQ(window->frame(), before);
    EXPECT_TRUE(controller().isAnnotationLoopRunning());
    // Drops the test's own reference, so the test no longer keeps the window alive when the grant
    // arrives.
    window.reset();
    advance(1);
    platform::accessibility::ProcessTrust::setTrusted(true);
    advance(0.2);
    EXPECT_FALSE(controller().isAnnotationLoopRunning());
    // The step advances and the loop ends even without a window, and no new window is opened for
    // the step.
    EXPECT_EQ(controller().activeStep, SetupStep::openApp_4);
    EXPECT_FALSE(controller().onboardingWindow);
}

}  // namespace
}  // namespace Scribora::testing
