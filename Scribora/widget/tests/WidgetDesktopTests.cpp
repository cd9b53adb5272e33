// The widget beside editors of the simulated desktop: the monitors follow the
// desktop, and the user presses, drags and releases the widget with the
// simulated pointer.

#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/widget/WidgetSnappingWindow.hpp"
#include "Scribora/widget/tests/WidgetControllerTestSupport.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::foundation::PropertyValue;
using Rect = ui::Rect;

// An editor in a scroll area (the editor's frame) of a window at `frame`
// (top-down, as the simulated desktop takes it).
nlohmann::json editorApp(const std::string& bundleID, Rect frame) {
    const double x = frame.x, y = frame.y, w = frame.width, h = frame.height;
    return {{"bundleIdentifier", bundleID},
            {"windows",
             {{{"id", "window"},
               {"frame", {x, y, w, h}},
               {"children",
                {{{"id", "scroll"},
                  {"role", "AXScrollArea"},
                  {"frame", {x, y, w, h}},
                  {"children",
                   {{{"id", "body"}, {"role", "AXTextArea"}, {"frame", {x, y, w - 20, h}}, {"value", "Some text."},
                     {"focused", true}},
                    {{"role", "AXScrollBar"}, {"frame", {x + w - 20, y, 20, h}}}}}}}}}}}};
}

class WidgetDesktopTest : public WidgetControllerTest {
protected:
    WidgetDesktopTest() {
        EditorAssistantController::shared().resetForTesting();
        // The account's first status update would publish the stored, signed-out
        // user over the sign-in below.
        AccountController::shared();
        loop.runUntilIdle();
        AccountController::shared().isLoggedIn.set(true);
        events.setDelegate(&handler);
        events.start();
        controller.setupSubscriptions();
        loop.runUntilIdle();
    }
    ~WidgetDesktopTest() override {
        EditorAssistantController::shared().resetForTesting();
        AccountController::shared().isLoggedIn.set(false);
    }

    ProcessId focusApp(const std::string& bundleID, Rect frame) {
        const ProcessId pid = loadApp(editorApp(bundleID, frame));
        simulated.activate(pid);
        settle();
        return pid;
    }
    void settle() {
        loop.advance(700ms);
        loop.runUntilIdle();
    }
    // The checking indicator's centre (the pill's last 24 points), top-down.
    desktop::Point pillCenter() const {
        const Rect frame = window.frame();
        const double x = frame.x + WidgetWindow::kViewInset + 96 - 12, y = frame.midY();
        return {x, kScreenFrame.height - y};
    }
    void step(std::function<void()> input) {
        input();
        loop.runUntilIdle();
    }
};

TEST_F(WidgetDesktopTest, FocusShowsTheWidgetOnTheEditorsBottomRightAndItFollowsTheWindowWithoutAnimation) {
    const ProcessId pid = focusApp("com.example.Editor", {100, 128, 800, 472});
    ASSERT_TRUE(accessibility.focus.get() && accessibility.focus.get()->supportsChecking);
    // The editor is (100, 300, 800, 472) on screen: its corner 3 at (E.maxX - 56, E.minY - 8).
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frame(), (Rect{844, 292, 112, 40}));
    EXPECT_EQ(geometry.widgetFrame.get(), window.frame());
    EXPECT_EQ(state.snapTargetIndex.get(), 3);
    EXPECT_EQ(widgetEvents("shown-widget"), 1u);
    EXPECT_EQ(snappingStorage->snappingWindow().frame(), (Rect{4, 204, 992, 664}));

    simulated.moveWindow(node(pid, "window"), {200, 178});
    settle();
    loop.advance(2s);
    loop.runUntilIdle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frame(), (Rect{944, 242, 112, 40}));
    EXPECT_FALSE(window.lastFrameChange()->animated);
}

TEST_F(WidgetDesktopTest, ADragNearTheTopLeftGlidesTheWidgetThereAndTheAppKeepsThatCorner) {
    focusApp("com.example.Editor", {100, 128, 800, 472});
    ASSERT_EQ(window.frame(), (Rect{844, 292, 112, 40}));
    const auto start = pillCenter();

    step([&] { simulated.postMouseDown(start); });
    EXPECT_TRUE(window.isMousePressed());
    EXPECT_FALSE(state.isDraggingWidgetWindow.get());
    step([&] { simulated.postMouseDragged({start.x - 300, start.y - 200}); });
    EXPECT_TRUE(state.isDraggingWidgetWindow.get());
    EXPECT_TRUE(state.showSnappingPoints.get());
    // The top-left point is clamped to (64, 764); stop the widget near it.
    const desktop::Point end{start.x - 770, start.y - 467};
    step([&] { simulated.postMouseDragged(end); });
    EXPECT_EQ(window.frame(), (Rect{74, 759, 112, 40}));
    EXPECT_EQ(state.snapTargetIndex.get(), 0);

    step([&] { simulated.postMouseUp(end); });
    EXPECT_EQ(window.frame(), (Rect{64, 764, 112, 40}));
    EXPECT_TRUE(window.lastFrameChange()->animated);
    EXPECT_FALSE(state.showSnappingPoints.get());
    EXPECT_EQ(storedSnapIndexes(), (PropertyValue::Dictionary{{"com.example.Editor", PropertyValue(0)}}));
    // The click that ends a drag runs no action: the indicator's click would open the sidebar.
    EXPECT_FALSE(EditorAssistantController::shared().floatingWindow().isVisible());
    loop.advance(100ms);
    EXPECT_FALSE(state.isDraggingWidgetWindow.get());
    EXPECT_FALSE(window.isMousePressed());

    // Another application gets its own default corner; back again, corner 0.
    focusApp("com.example.Other", {300, 200, 500, 300});
    EXPECT_EQ(state.focusedAppBundleID.get(), "com.example.Other");
    EXPECT_EQ(window.frame(), (Rect{744, 392, 112, 40}));
    simulated.activate(*simulated.pidForBundleIdentifier("com.example.Editor"));
    settle();
    EXPECT_EQ(window.frame(), (Rect{64, 764, 112, 40}));
    EXPECT_FALSE(window.lastFrameChange()->animated);
    EXPECT_EQ(state.snapTargetIndex.get(), 0);
}

TEST_F(WidgetDesktopTest, AClickWithoutAMoveNeverSnaps) {
    focusApp("com.example.Editor", {100, 128, 800, 472});
    const Rect before = window.frame();
    step([&] { simulated.postMouseDown(pillCenter()); });
    step([&] { simulated.postMouseUp(pillCenter()); });
    loop.advance(100ms);
    EXPECT_TRUE(EditorAssistantController::shared().floatingWindow().isVisible());
    EXPECT_FALSE(state.isDraggingWidgetWindow.get());
    EXPECT_FALSE(window.isMousePressed());
    EXPECT_EQ(window.frame(), before);
    EXPECT_FALSE(storedSnapIndexes());

    // A press outside the widget released on it starts no drag either.
    step([&] { simulated.postMouseDown({20, 20}); });
    step([&] { simulated.postMouseUp(pillCenter()); });
    EXPECT_FALSE(window.isMousePressed());
    EXPECT_FALSE(state.isDraggingWidgetWindow.get());
}

TEST_F(WidgetDesktopTest, AnEditorFlushWithAScreensTopEdgeGetsTheWidgetOnThatScreen) {
    // Flush with the primary screen's top edge (a full-height window).
    focusApp("com.example.Editor", {100, 0, 800, 500});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(geometry.screenFrame.get(), kScreenFrame);
    EXPECT_EQ(window.frame(), (Rect{844, 392, 112, 40}));

    // Flush with the top of a screen stacked below the primary one: that
    // screen, not the primary above it (which would clamp the widget up).
    const Rect lower{0, -900, 1440, 900};
    Screen::setScreens({makeScreen(kScreenFrame, 1), makeScreen(lower, 2)});
    loop.runUntilIdle();
    focusApp("com.example.Lower", {100, 900, 800, 400});
    EXPECT_EQ(geometry.screenFrame.get(), lower);
    EXPECT_EQ(window.frame(), (Rect{844, -408, 112, 40}));
    EXPECT_EQ(logLines("could not find screen for focus element"), 0u);
}

}  // namespace
}  // namespace Scribora::testing
