// The System Settings guidance on the simulated desktop: the pane opened,
// the onboarding window placed beside System Settings, the annotation over
// it, and the watch for the permission.

#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/URL.hpp"

#include <gmock/gmock.h>

#include <cmath>

namespace Scribora::testing {
namespace {

namespace appkit = platform::appkit;
using platform::desktop::ProcessId;

class GuidanceTest : public OnboardingTest {
protected:
    static OnboardingController& controller() { return OnboardingController::shared(); }

    // The window comes up after a short wait, so the clock is moved on before a test looks at it.
    void openOnboarding() {
        controller().showOnboarding(SetupStep::welcome_1);
        advance(0.2);
    }
    // System Settings' window, in window-server coordinates.
    void placeSettings(ProcessId settings, double x, double width) {
        // Needs an application that already has a window. The top edge stays at 100 and the height
        // at 600, so the cases differ in x and width alone.
        const auto window = simulated.windows(settings).front();
        simulated.moveWindow(window, {x, 100});
        simulated.resizeWindow(window, {width, 600});
    }
    static std::vector<std::string> openedURLs() {
        std::vector<std::string> urls;
        for (const auto& url : appkit::Workspace::shared().openedURLs()) urls.push_back(url.absoluteString());
        return urls;
    }
    static bool settingsRunning() {
        return !appkit::RunningApplication::runningApplications(OnboardingController::kSettingsBundleID).empty();
    }
};

TEST_F(GuidanceTest, OpensThePaneOnceAndFindsTheSettingsWindowAtARetry) {
    // The first look comes too early and misses, and a later one succeeds. The log lines count the
    // misses, so they show which look found the window.
    openOnboarding();
    // System Settings shows its window only a while after the pane opened.
    appkit::Workspace::shared().setOpenHandler([](const platform::foundation::URL&) { return true; });
    auto task = controller().openSystemSettingsAndRepositionOnboarding();
    advance(0.2);
    EXPECT_THAT(openedURLs(), ::testing::ElementsAre(OnboardingController::kAccessibilityPaneURL));
    EXPECT_EQ(eventsNamed("opened_system_settings").size(), 1u);
    EXPECT_TRUE(eventsNamed("opened_system_settings")[0].onlyOnce);
    EXPECT_EQ(logLines("could not find settings window"), 1u);

    const auto settings = load("system-settings.json");
    placeSettings(settings, 400, 440);
    // Long enough for the next look. The miss count stays at 1 afterwards, so that look found the
    // window, and the onboarding moved to 880: the right edge of System Settings at 840 plus a gap
    // of 40.
    advance(1);
    EXPECT_EQ(controller().onboardingWindow->frame().x, 400 + 440 + 40);
    EXPECT_EQ(logLines("could not find settings window"), 1u);
    EXPECT_EQ(logLines("No Settings frame found"), 0u);
}

TEST_F(GuidanceTest, PlacesTheOnboardingBesideSettingsWhereThereIsRoom) {
    struct Case {
        const char* name;
        double settingsX;
        double settingsWidth;
        double expectedX;
    };
    openOnboarding();
    const auto settings = load("system-settings.json");
    const double width = controller().onboardingWindow->frame().width;
    // With a gap of 40, the first case gives x = 880 and the second 560 less the onboarding's own
    // width, so that its right edge ends at 560. In the third, the right side would start at 1155,
    // where the window does not fit, and x falls back to 40.
    for (const auto& c : {
             Case{"room on the right only", 400, 440, 400 + 440 + 40},
             Case{"room on the left", 600, 440, 600 - width - 40},
             Case{"no room on either side", 400, 715, 40},
         }) {
        SCOPED_TRACE(c.name);
        placeSettings(settings, c.settingsX, c.settingsWidth);
        // This frame is in AppKit coordinates, with y growing upwards, unlike the window-server
        // ones used to place the window. That is why minY below is the bottom edge.
        const auto frame = controller().getSettingsWindowFrame();
        ASSERT_TRUE(frame);
        controller().repositionOnboardingWindow(frame);
        const auto placed = controller().onboardingWindow->frame();
        EXPECT_EQ(placed.x, c.expectedX);
        // The bottom edges line up.
        EXPECT_EQ(placed.y, frame->minY());
        EXPECT_TRUE(controller().onboardingWindow->lastFrameChange()->animated);
    }
}

TEST_F(GuidanceTest, SixMissesPutTheWindowInTheCorner) {
    openOnboarding();
    auto task = controller().openSystemSettingsAndRepositionOnboarding();
    // The sixth look falls between 5.1 and 5.2 seconds. Five misses still leave a retry; the sixth
    // ends the search and logs the missing frame once.
    advance(5.1);
    EXPECT_EQ(logLines("could not find settings window"), 5u);
    advance(0.1);
    EXPECT_EQ(logLines("could not find settings window"), 6u);
    EXPECT_EQ(logLines("No Settings frame found"), 1u);
    // Placed at (40, 40) with 40 pt more than its content; the window then
    // fits its content again, keeping its top edge.
    const auto& window = *controller().onboardingWindow;
    const double fitted = std::ceil(window.contentViewController()->hostingView().fittingSize().height);
    EXPECT_EQ(window.frame().x, 40);
    // With a fitted height of 500, the window is first placed from y = 40 to 580, 540 high.
    // Fitting again takes 40 off at the bottom, so it runs from 80 to 580 and maxY is still 40 +
    // 500 + 40.
    EXPECT_EQ(window.frame().maxY(), 40 + fitted + 40);
    // Five more seconds would hold several further looks if the search went on.
    advance(5);
    EXPECT_EQ(logLines("could not find settings window"), 6u);
}

TEST_F(GuidanceTest, TheAnnotationShowsOnlyOverAFrontmostSettingsWhileUntrusted) {
    // A second application, so that there is something to bring in front of System Settings later
    // on.
    const auto textEdit = load("textedit.json");
    const auto settings = load("system-settings.json");
    openOnboarding();
    simulated.activate(settings);
    // No callback is needed, as the permission is not granted in this test.
    controller().startAXPermissionsAnnotationLoop(nullptr);
    advance(0.2);

    const auto& annotation = controller().settingsAnnotationWindow;
    ASSERT_TRUE(annotation);
    EXPECT_TRUE(annotation->isVisible());
    EXPECT_TRUE(annotation->ignoresMouseEvents);
    const auto settingsFrame = *controller().getSettingsWindowFrame();
    // The distance from the bottom edge of System Settings down to that of the annotation. It
    // depends on the system's version, so the test asks the controller which one applies.
    const double below = controller().isVentura ? 138 : 72;
    EXPECT_EQ(annotation->frame().x, settingsFrame.x);
    EXPECT_EQ(annotation->frame().y, settingsFrame.y - below);

    // The loop looks again at intervals, so a change of the front application shows after the
    // clock has moved, not at once.
    simulated.activate(textEdit);
    advance(0.2);
    EXPECT_FALSE(annotation->isVisible());
    simulated.activate(settings);
    advance(0.2);
    EXPECT_TRUE(annotation->isVisible());

    // System Settings changes its width: the picture no longer fits.
    placeSettings(settings, 400, 800);
    // System Settings is still frontmost here, so the new width of 800 is what hides the
    // annotation.
    advance(0.2);
    EXPECT_FALSE(annotation->isVisible());
}

TEST_F(GuidanceTest, AGrantStopsTheLoopAndEndsOnlyTheSettingsOnboardingStarted) {
    // Both passes have System Settings running when the loop starts. They differ in whether it ran
    // before the onboarding opened, which decides if the grant ends it.
    for (const bool runningBefore : {false, true}) {
        SCOPED_TRACE(runningBefore ? "running before" : "started by onboarding");
        controller().resetForTesting();
        // Trust is shared by the whole process and the first pass leaves it granted. Without this
        // the second pass would start with the permission already there.
        platform::accessibility::ProcessTrust::setTrusted(false);
        markEvents();
        if (runningBefore) load("system-settings.json");
        openOnboarding();
        if (!runningBefore) load("system-settings.json");

        int granted = 0;
        controller().startAXPermissionsAnnotationLoop([&granted] { ++granted; });
        // Several rounds without the permission must not call back.
        advance(0.4);
        EXPECT_EQ(granted, 0);
        platform::accessibility::ProcessTrust::setTrusted(true);
        advance(0.2);
        EXPECT_EQ(granted, 1);
        EXPECT_FALSE(controller().isAnnotationLoopRunning());
        EXPECT_EQ(eventsNamed("granted_permission").size(), 1u);
        EXPECT_EQ(settingsRunning(), runningBefore);
        // A further second shows that the callback is not repeated once the loop has stopped.
        advance(1);
        EXPECT_EQ(granted, 1);
        // After the "running before" pass System Settings is still there and is ended here. After
        // the other pass there is no process to find.
        if (auto pid = simulated.pidForBundleIdentifier(OnboardingController::kSettingsBundleID)) {
            simulated.terminate(*pid);
        }
    }
}

TEST_F(GuidanceTest, AWindowlessSettingsIsEndedAndASecondAwaitedBeforeThePaneOpens) {
    // The application is added without a window, which is what sets it apart from one loaded from
    // a desktop description.
    simulated.addApplication({.bundleIdentifier = OnboardingController::kSettingsBundleID, .name = "System Settings", .pid = std::nullopt, .attributes = {}});
    ASSERT_TRUE(settingsRunning());
    auto task = controller().openAccessibilitySettings();
    // Runs what is due without moving the clock: the old process is gone before the wait begins.
    loop.runUntilIdle();
    EXPECT_FALSE(settingsRunning());
    // At 0.9 seconds nothing has been opened, at 1.0 the pane has. Opening it sooner would fail
    // the first of these checks.
    advance(0.9);
    EXPECT_TRUE(openedURLs().empty());
    advance(0.1);
    EXPECT_THAT(openedURLs(), ::testing::ElementsAre(OnboardingController::kAccessibilityPaneURL));
}

}  // namespace
}  // namespace Scribora::testing
