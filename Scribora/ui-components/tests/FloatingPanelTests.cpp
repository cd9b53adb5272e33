/*
 * Checks how the floating panel behaves as a window: its state right after construction, when it
 * may take focus, and how mouse-downs reach its delegate. The tests share the process-wide
 * application object, so the fixture resets it before and after each of them. The panel does not
 * own its delegate; one test lets the delegate die first, another the panel.
 */
#include "Scribora/ui-components/FloatingPanel.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/appkit/Application.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Scribora::testing {
namespace {

namespace appkit = platform::appkit;

class FloatingPanelTest : public ComponentsTest {
protected:
    // The application object outlives the test, so state such as the activation made by
    // app.activate() must not carry over into the next one.
    FloatingPanelTest() { appkit::Application::shared().resetForTesting(); }
    ~FloatingPanelTest() override { appkit::Application::shared().resetForTesting(); }
    appkit::Application& app = appkit::Application::shared();
};

// Counts before it runs the hook, so the count is already right if the hook destroys the panel.
struct CountingDelegate final : WindowActionDelegate {
    int clicks = 0;
    std::function<void()> onEachClick;
    void onClick() override {
        ++clicks;
        if (onEachClick) onEachClick();
    }
};

TEST_F(FloatingPanelTest, FloatsAboveEverySpaceAndIsOnScreenAtOnce) {
    FloatingPanel panel;
    EXPECT_EQ(panel.styleMask().rawValue, 0x8080u);
    EXPECT_EQ(panel.level().rawValue, 3);
    EXPECT_TRUE(panel.isFloatingPanel());
    EXPECT_TRUE(panel.collectionBehavior().contains(appkit::WindowCollectionBehavior::fullScreenAuxiliary));
    EXPECT_TRUE(panel.isVisible()) << "on screen before its owner gives it content";
    EXPECT_FALSE(app.isActive()) << "shown without activating the application";
    EXPECT_FALSE(panel.hidesOnDeactivate);
    EXPECT_TRUE(panel.becomesKeyOnlyIfNeeded);
    EXPECT_EQ(panel.titleVisibility, appkit::WindowTitleVisibility::hidden);
    EXPECT_TRUE(panel.titlebarAppearsTransparent);
    EXPECT_FALSE(panel.isMovableByWindowBackground);
    EXPECT_TRUE(panel.acceptsMouseMovedEvents);
    EXPECT_TRUE(panel.allowsToolTipsWhenApplicationIsInactive);
    EXPECT_FALSE(panel.allowsFocus);
    EXPECT_FALSE(panel.hasControls);
    EXPECT_EQ(panel.windowActionDelegate(), nullptr);
}

TEST_F(FloatingPanelTest, AClickNeitherActivatesNorFocusesAndThePanelNeverBecomesMain) {
    FloatingPanel panel({0, 0, 200, 100});
    panel.click({10, 10});
    EXPECT_FALSE(app.isActive());
    EXPECT_FALSE(panel.isKeyWindow());

    // Activating first rules out the inactive application as the reason for the refusal below;
    // only allowsFocus is left to cause it.
    app.activate();
    panel.makeKeyAndOrderFront();
    EXPECT_FALSE(panel.isKeyWindow()) << "no focus while allowsFocus is false, even in the active application";
    panel.allowsFocus = true;
    EXPECT_TRUE(panel.canBecomeKeyWindow());
    panel.makeKeyAndOrderFront();
    EXPECT_TRUE(panel.isKeyWindow());
    for (bool focus : {false, true}) {
        panel.allowsFocus = focus;
        EXPECT_FALSE(panel.canBecomeMainWindow());
    }
    EXPECT_FALSE(panel.isMainWindow());
}

TEST_F(FloatingPanelTest, MouseDownsReachTheDelegateWhileItLives) {
    FloatingPanel panel({0, 0, 200, 100});
    panel.click({10, 10});  // no delegate: the click goes on as before
    {
        CountingDelegate delegate;
        panel.setWindowActionDelegate(&delegate);
        panel.click({10, 10});
        // Passing 2 here still makes one onClick call, so the total is 2 and not 3.
        panel.click({20, 20}, 2);
        EXPECT_EQ(delegate.clicks, 2);
    }
    // The test never cleared the delegate: its destruction at the end of the block is enough to
    // make the getter return null.
    EXPECT_EQ(panel.windowActionDelegate(), nullptr);
    panel.click({10, 10});  // the delegate is gone: nothing is called
}

TEST_F(FloatingPanelTest, ADelegateThatClosesThePanelOnClickEndsTheClick) {
    auto panel = std::make_unique<FloatingPanel>(appkit::Rect{0, 0, 200, 100});
    CountingDelegate delegate;
    // Destroys the panel while its own sendEvent is still on the stack, so sendEvent must not
    // touch the panel once onClick returns.
    delegate.onEachClick = [&] { panel.reset(); };
    panel->setWindowActionDelegate(&delegate);
    appkit::Event down;
    down.type = appkit::EventType::leftMouseDown;
    down.locationInWindow = {10, 10};
    // Only the mouse-down is sent, because no panel is left afterwards to take another event.
    panel->sendEvent(down);
    EXPECT_EQ(delegate.clicks, 1);
    EXPECT_EQ(panel, nullptr);
}

}  // namespace
}  // namespace Scribora::testing
