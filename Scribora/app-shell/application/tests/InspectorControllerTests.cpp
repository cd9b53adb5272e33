/*
 * Checks the debug inspector's window: how it follows the collapse flag, when it comes into being,
 * and how its frame outlives the controller. The flag lives in the controller's inspectorState,
 * and a visible window takes it over on a later turn of the run loop, so the tests run the loop
 * between setting the flag and reading the window. Showing the window for the first time applies
 * the flag straight away. The frame goes through the standard user defaults, which is how a second
 * controller can pick it up.
 */
#include "Scribora/app-shell/application/InspectorController.hpp"
#include "Scribora/app-shell/application/tests/EntryTestEnvironment.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Host.hpp"

namespace Scribora::testing {
namespace {

using platform::appkit::WindowStyleMask;
using platform::ui::Size;

class InspectorControllerTest : public EntryTest {};

TEST_F(InspectorControllerTest, CollapseSwitchesSizeAndResizingOnALaterTurn) {
    InspectorController controller;
    controller.showInspector();
    auto* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->title, "Inspector");
    EXPECT_EQ(window->level().rawValue, platform::appkit::WindowLevel::floating);
    EXPECT_FALSE(window->isReleasedWhenClosed);

    struct Step {
        bool collapsed;
        Size content;
        bool resizable;
    };
    // Goes there and back again, so that expanding is shown to restore both the 600 by 800 content
    // and the resizable style. The minimum size stays at the collapsed 250 by 180 in both states;
    // a larger minimum would get in the way of the small content size.
    for (const auto& step : {Step{false, {600, 800}, true}, Step{true, {250, 180}, false}, Step{false, {600, 800}, true}}) {
        SCOPED_TRACE(step.collapsed ? "collapsed" : "expanded");
        controller.inspectorState().setCollapseInspector(step.collapsed);
        loop.runUntilIdle();
        EXPECT_EQ(window->contentSize(), step.content);
        EXPECT_EQ(window->styleMask().contains(WindowStyleMask::resizable), step.resizable);
        EXPECT_EQ(window->minSize(), (Size{250, 180}));
    }

    // Quick changes: each applies the flag as it is when it runs, so the last wins.
    controller.inspectorState().setCollapseInspector(true);
    controller.inspectorState().setCollapseInspector(false);
    controller.inspectorState().setCollapseInspector(true);
    // The loop has not run since the three changes, so the window still has its expanded size. One
    // run then brings it to the collapsed one.
    EXPECT_EQ(window->contentSize(), (Size{600, 800}));
    loop.runUntilIdle();
    EXPECT_EQ(window->contentSize(), (Size{250, 180}));
}

TEST_F(InspectorControllerTest, TheDebugCardsRowShowsTheSharedInspector) {
    // Hosts the real card and taps its row, so the path from the button to the shared controller
    // is covered and not just showInspector itself.
    platform::ui::ViewHost card([] { return platform::ui::View(MBDebugSettingsCardView{}); }, {356, 300});
    ASSERT_TRUE(card.find("Show debug inspector"));
    ASSERT_TRUE(card.find("Show debug inspector")->tap());
    loop.runUntilIdle();
    auto* window = InspectorController::shared().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The shared controller lives on after this test, so its window is closed here instead of
    // staying on screen for the next one.
    window->close();
}

TEST_F(InspectorControllerTest, ACollapseBeforeTheWindowExistsWaitsForTheFirstShow) {
    InspectorController controller;
    controller.inspectorState().setCollapseInspector(true);
    loop.runUntilIdle();
    // Even with the loop run to idle, a flag change alone does not build a window. Callers have to
    // expect a null window until the first show.
    EXPECT_EQ(controller.window(), nullptr);
    controller.showInspector();
    // No loop run comes between the show and these checks: the first show must already produce the
    // collapsed window, without a moment at full size.
    EXPECT_EQ(controller.window()->contentSize(), (Size{250, 180}));
    EXPECT_FALSE(controller.window()->styleMask().contains(WindowStyleMask::resizable));
}

TEST_F(InspectorControllerTest, TheFrameIsKeptInTheStandardDefaultsAndRestoredByANewRun) {
    const platform::ui::Rect moved{120, 200, 600, 828};
    {
        // The inner scope ends the first controller's life before the second is made, which stands
        // in for quitting and starting the app again. What the second one knows can then come only
        // from the defaults.
        InspectorController controller;
        controller.showInspector();
        controller.window()->setFrame(moved);
        controller.window()->close();
        // Shown again in the same run: the same window where it was.
        auto* same = controller.window();
        controller.showInspector();
        EXPECT_EQ(controller.window(), same);
        EXPECT_TRUE(same->isVisible());
        EXPECT_EQ(same->frame(), moved);
    }
    const auto stored = platform::foundation::UserDefaults::standard().string(StandardDefaultsKey::debugInspectorWindowFrame);
    ASSERT_TRUE(stored.has_value());
    // Not in the suite the other applications share.
    EXPECT_FALSE(SettingsStore::shared().defaults().object(StandardDefaultsKey::debugInspectorWindowFrame).has_value());

    InspectorController nextRun;
    // Creating the window is enough to restore the frame and to make it visible; showInspector is
    // not called for this controller.
    nextRun.createWindow();
    EXPECT_EQ(nextRun.window()->frame(), moved);
    EXPECT_TRUE(nextRun.window()->isVisible());
    EXPECT_TRUE(logs.contains("🪲"));
}

}  // namespace
}  // namespace Scribora::testing
