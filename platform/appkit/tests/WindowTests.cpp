/*
 * Checks the window model against the shared application: who is key and main, stacking order,
 * frames and screens, closing, activation, and hosted content that sizes its window. Key status
 * depends on two things, a window that accepts it and an active application, so many tests
 * activate first and others leave that out on purpose. Windows live on the stack and take their
 * delegates as plain pointers. Hosted content is evaluated again only after its host is
 * invalidated and the loop has run, so those tests do both before looking at the result.
 */
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/appkit/tests/AppKitTest.hpp"
#include "platform/ui/View.hpp"

#include <memory>
#include <vector>

namespace platform::appkit {
namespace {

using testing::AppKitTest;

// Logs each callback in the order it arrives. Tests compare the whole list, so an additional or
// reordered callback fails them just as a missing one does.
class RecordingWindowDelegate : public WindowDelegate {
public:
    std::vector<std::string> calls;
    // The answer given to a close request. The request is logged either way, so a refused attempt
    // still leaves its entry.
    bool allowClose = true;
    bool windowShouldClose(Window&) override {
        calls.push_back("shouldClose");
        return allowClose;
    }
    void windowWillClose(Window&) override { calls.push_back("willClose"); }
    void windowDidBecomeKey(Window&) override { calls.push_back("becomeKey"); }
    void windowDidResignKey(Window&) override { calls.push_back("resignKey"); }
    void windowDidBecomeMain(Window&) override { calls.push_back("becomeMain"); }
    void windowDidResignMain(Window&) override { calls.push_back("resignMain"); }
    void windowDidMove(Window&) override { calls.push_back("move"); }
    void windowDidResize(Window&) override { calls.push_back("resize"); }
};

// The floating, non-activating panel the system uses for hints and cards.
class FloatingTestPanel : public Panel {
public:
    FloatingTestPanel()
        : Panel({}, WindowStyleMask(0x8080)) {
        setFloatingPanel(true);
        becomesKeyOnlyIfNeeded = true;
        // Adds to the behaviour the panel already has instead of replacing it.
        setCollectionBehavior(collectionBehavior() | WindowCollectionBehavior::fullScreenAuxiliary);
    }
    bool allowsFocus = false;
    // Read again on each attempt to become key, so a test can flip the flag on a panel that is
    // already on screen.
    bool canBecomeKeyWindow() const override { return allowsFocus; }
};

using WindowTest = AppKitTest;

TEST_F(WindowTest, KeyAndMainFollowTheWindowThatWasMadeKeyAndResignInOrder) {
    Application::shared().activate();
    Window first({0, 0, 300, 200}, WindowStyleMask::titled | WindowStyleMask::closable);
    Window second({50, 50, 300, 200}, WindowStyleMask::titled | WindowStyleMask::closable);
    RecordingWindowDelegate firstLog, secondLog;
    first.setDelegate(&firstLog);
    second.setDelegate(&secondLog);

    EXPECT_FALSE(first.isVisible());
    first.makeKeyAndOrderFront();
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(first.isKeyWindow());
    EXPECT_TRUE(first.isMainWindow());

    second.makeKeyAndOrderFront();
    EXPECT_EQ(Application::shared().keyWindow(), &second);
    EXPECT_EQ(Application::shared().mainWindow(), &second);
    // The first window gains and loses both roles, with key ahead of main each time. No move or
    // resize shows up, because the delegate was set after the window had its frame.
    EXPECT_EQ(firstLog.calls, (std::vector<std::string>{"becomeKey", "becomeMain", "resignKey", "resignMain"}));
    EXPECT_NE(first.windowNumber(), second.windowNumber());
    EXPECT_EQ(Application::shared().window(second.windowNumber()), &second);

    second.orderOut();
    EXPECT_FALSE(second.isVisible());
    // Ordering out the key window does not hand the role to the first window, although that one is
    // still visible.
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
}

TEST_F(WindowTest, FloatingPanelRefusesKeyAndMainAndDoesNotActivateTheApplicationOnClick) {
    FloatingTestPanel panel;
    // The panel is created with an empty rectangle, so it needs a size before the click at 10, 10
    // can fall inside it.
    panel.setContentSize({200, 100});
    panel.orderFrontRegardless();

    EXPECT_EQ(panel.level(), WindowLevel(WindowLevel::floating));
    EXPECT_TRUE(panel.collectionBehavior().contains(WindowCollectionBehavior::fullScreenAuxiliary));
    panel.click({10, 10});
    EXPECT_FALSE(Application::shared().isActive());
    EXPECT_FALSE(panel.isKeyWindow());

    // With the application active, the panel's own refusal is the only thing left that can keep it
    // from becoming key.
    Application::shared().activate();
    panel.makeKeyAndOrderFront();
    EXPECT_FALSE(panel.isKeyWindow());

    // Allowed to take the focus, it becomes key but never main.
    panel.allowsFocus = true;
    panel.makeKey();
    EXPECT_TRUE(panel.isKeyWindow());
    EXPECT_FALSE(panel.isMainWindow());
}

// The counterpart to the floating panel: the application starts inactive and the window is merely
// ordered front, so both changes come from the click.
TEST_F(WindowTest, ClickIntoAnOrdinaryWindowActivatesTheApplicationAndMakesItKey) {
    Window window({100, 100, 300, 200}, WindowStyleMask::titled);
    window.orderFront();
    window.click({20, 20});
    EXPECT_TRUE(Application::shared().isActive());
    EXPECT_TRUE(window.isKeyWindow());
}

TEST_F(WindowTest, HigherLevelsStayInFrontWhateverTheOrderOfOrderingFront) {
    Panel floating({0, 0, 100, 100}, WindowStyleMask::borderless);
    floating.setLevel(WindowLevel::floating);
    Window normal({0, 0, 100, 100}, WindowStyleMask::titled);
    Panel cardAboveFloating({0, 0, 100, 100}, WindowStyleMask::borderless);
    // One step above floating is enough to stay over every floating window, whichever is ordered
    // front later.
    cardAboveFloating.setLevel(WindowLevel::floating + 1);

    floating.orderFront();
    cardAboveFloating.orderFront();
    // Ordered front last, yet it ends up at the back: ordering front moves a window only among
    // those of its own level.
    normal.orderFront();

    EXPECT_EQ(Application::shared().orderedWindows(),
              (std::vector<Window*>{&cardAboveFloating, &floating, &normal}));
    // The point 50, 50 lies in all three windows, so the level decides. Once the top one ignores
    // the mouse, the search goes on to the next window below it.
    EXPECT_EQ(Application::shared().windowAt({50, 50}), &cardAboveFloating);
    cardAboveFloating.ignoresMouseEvents = true;
    EXPECT_EQ(Application::shared().windowAt({50, 50}), &floating);
}

TEST_F(WindowTest, ContentSizeKeepsTheTopEdgeAndTheTitleBarCountsOnlyWithoutFullSizeContent) {
    Window titled({100, 500, 400, 300}, WindowStyleMask::titled);
    // The rectangle given to the constructor is the content's. The title bar is added above it, so
    // the origin stays at 100, 500.
    EXPECT_EQ(titled.frame(), (Rect{100, 500, 400, 300 + Window::kTitleBarHeight}));
    const double top = titled.frame().maxY();
    // The content shrinks from 300 to 200 with the top edge fixed, so the bottom edge has to rise
    // by 100, from 500 to 600.
    titled.setContentSize({400, 200});
    EXPECT_EQ(titled.frame().maxY(), top);
    EXPECT_EQ(titled.contentSize(), (Size{400, 200}));

    // Here the content reaches under the title bar, so nothing is added and the frame equals the
    // content rectangle.
    Window fullSize({0, 0, 400, 300}, WindowStyleMask::titled | WindowStyleMask::fullSizeContentView);
    EXPECT_EQ(fullSize.frame().size(), (Size{400, 300}));
    EXPECT_EQ(fullSize.contentRect(), fullSize.frame());
}

TEST_F(WindowTest, CenterUsesTheVisibleFrameOfTheWindowsScreen) {
    Screen left{{0, 0, 1440, 900}, {0, 0, 1440, 875}, 1};
    Screen right{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}, 2};
    Screen::setScreens({left, right});

    Window window({1500, 100, 400, 300}, WindowStyleMask::borderless);
    EXPECT_EQ(window.screen(), right);
    window.center();
    // Horizontally 1440 + (1920 - 400) / 2 = 2200. Vertically (1055 - 300) / 2 = 377.5, rounded to
    // 378. The screen's full height of 1080 would have given 390.
    EXPECT_EQ(window.frame(), (Rect{2200, 378, 400, 300}));

    // Touches neither screen, so the window has none. Callers have to handle the empty result.
    Window offScreen({-5000, -5000, 10, 10}, WindowStyleMask::borderless);
    EXPECT_FALSE(offScreen.screen().has_value());
}

TEST_F(WindowTest, SavedFrameTextRoundTripsAndUnreadableTextChangesNothing) {
    Window window({120, 240, 600, 800}, WindowStyleMask::borderless);
    // The window's frame comes first, then the visible frame of its screen, each as x, y, width
    // and height. The trailing space belongs to the format.
    EXPECT_EQ(window.frameDescriptor(), "120 240 600 800 0 0 1440 875 ");

    Window restored({0, 0, 10, 10}, WindowStyleMask::borderless);
    EXPECT_TRUE(restored.setFrameFromDescriptor(window.frameDescriptor()));
    EXPECT_EQ(restored.frame(), window.frame());

    // In turn: no text, a field that is not a number, too few fields, and a width of zero. Each
    // has to be refused before anything is applied, since the frame is compared after every
    // attempt.
    for (const char* bad : {"", "12 x 3 4", "1 2 3", "1 2 0 4 0 0 10 10"}) {
        EXPECT_FALSE(restored.setFrameFromDescriptor(bad)) << bad;
        EXPECT_EQ(restored.frame(), window.frame()) << bad;
    }
}

TEST_F(WindowTest, CloseTellsTheDelegateAndTheCloseButtonAsksFirst) {
    Window window({0, 0, 100, 100}, WindowStyleMask::titled | WindowStyleMask::closable);
    RecordingWindowDelegate log;
    window.setDelegate(&log);
    std::vector<ApplicationNotification::Name> seen;
    // The application's notifications cover all windows, so the sink keeps only those about this
    // one.
    auto subscription = Application::shared().notifications().sink(
        [&](const ApplicationNotification& n) { if (n.window == &window) seen.push_back(n.name); });
    // Ordered front without being made key, so that no key or main callbacks get into the log
    // compared below.
    window.orderFront();

    log.allowClose = false;
    // Goes through the delegate's veto, as the close button does. A refusal leaves the window on
    // screen and sends no notification.
    window.performClose();
    EXPECT_TRUE(window.isVisible());

    log.allowClose = true;
    window.performClose();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.isClosed());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"shouldClose", "shouldClose", "willClose"}));
    EXPECT_EQ(seen, (std::vector<ApplicationNotification::Name>{ApplicationNotification::Name::windowWillClose}));

    // A closed window can be shown again.
    window.orderFront();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isClosed());
}

// The window does not own its delegate, so it has to notice when the delegate is destroyed. Both
// calls at the end would otherwise reach a dead object.
TEST_F(WindowTest, AReleasedDelegateIsNotCalled) {
    Window window({0, 0, 100, 100}, WindowStyleMask::titled);
    auto log = std::make_unique<RecordingWindowDelegate>();
    window.setDelegate(log.get());
    log.reset();
    EXPECT_EQ(window.delegate(), nullptr);
    window.setFrameOrigin({5, 5});  // would call windowDidMove
    window.close();
}

TEST_F(WindowTest, DeactivationResignsKeyHidesWhatHidesOnDeactivateAndActivationRestoresKey) {
    Application::shared().activate();
    Window editor({0, 0, 300, 300}, WindowStyleMask::titled);
    Panel palette({0, 0, 100, 100}, WindowStyleMask::titled);
    // Sets the palette apart from the editor: both are visible when the application is
    // deactivated, but only this one has to leave the screen.
    palette.hidesOnDeactivate = true;
    editor.makeKeyAndOrderFront();
    palette.orderFront();

    Application::shared().deactivate();
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_TRUE(editor.isVisible());

    Application::shared().activate();
    // The application remembers which window was key when it was deactivated and gives the role
    // back without a new request.
    EXPECT_TRUE(editor.isKeyWindow());
}

// A request made while inactive is kept, not dropped: the window shows at once and becomes key
// when activation comes.
TEST_F(WindowTest, AWindowMadeKeyWhileInactiveBecomesKeyOnActivation) {
    Window window({0, 0, 300, 300}, WindowStyleMask::titled);
    window.makeKeyAndOrderFront();
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
    Application::shared().activate();
    EXPECT_TRUE(window.isKeyWindow());
}

TEST_F(WindowTest, HostedContentSizesTheWindowFollowsItAndTakesClicks) {
    // The content function runs again for each evaluation, so its state is kept outside it and
    // shared with the test.
    auto expanded = std::make_shared<bool>(false);
    auto taps = std::make_shared<int>(0);
    auto controller = std::make_shared<HostingController>([expanded, taps] {
        return ui::VStack({
                   ui::Button("Tap", [taps] { ++*taps; }).frame(480, 40).accessibilityIdentifier("tap"),
                   ui::Spacer().frame(480, *expanded ? 160 : 60),
               })
            .frame(480, std::nullopt);
    });
    Window window({200, 600, 10, 10}, WindowStyleMask::titled | WindowStyleMask::closable);
    // Replaces the placeholder size of 10 by 10 with the size the content asks for.
    window.setContentViewController(controller);
    const double top = window.frame().maxY();
    const auto first = window.contentSize();
    EXPECT_EQ(first.width, 480);
    EXPECT_EQ(window.frame().maxY(), top);

    window.orderFront();
    // The button is the top 40 points; window coordinates start at the bottom.
    EXPECT_TRUE(window.click({240, first.height - 20}));
    EXPECT_EQ(*taps, 1);

    *expanded = true;
    // Changing the captured value alone goes unnoticed. Invalidating asks for a new evaluation,
    // which happens when the loop runs.
    controller->hostingView().host().invalidate();
    loop.runUntilIdle();
    // The spacer grows from 60 to 160, so the window gains exactly 100. Comparing with the first
    // height leaves any spacing in the stack out of the sum. The window grows downwards, as its
    // top edge stays put.
    EXPECT_EQ(window.contentSize().height, first.height + 100);
    EXPECT_EQ(window.frame().maxY(), top);

    window.ignoresMouseEvents = true;
    // The height is read again because the button moved up in window coordinates when the content
    // grew. The point still hits the button, so only the flag can explain the miss.
    EXPECT_FALSE(window.click({240, window.contentSize().height - 20}));
    EXPECT_EQ(*taps, 1);
}

TEST_F(WindowTest, ContentViewFillsTheContentAreaAndFollowsResizes) {
    Window window({0, 0, 200, 100}, WindowStyleMask::borderless);
    auto hosting = std::make_shared<HostingView>([] { return ui::Text("Hi"); });
    window.setContentView(hosting);
    // A borderless window has no title bar, so the content area is the whole frame.
    EXPECT_EQ(hosting->frame(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(hosting->host().size(), (Size{200, 100}));
    window.setFrame({0, 0, 300, 150});
    EXPECT_EQ(hosting->host().size(), (Size{300, 150}));
    EXPECT_EQ(hosting->window(), &window);
    EXPECT_EQ(hosting->accessibilityFrame(), window.frame());
}

TEST_F(WindowTest, HostedViewsAppearAsTheWindowIsOrderedFrontAndDisappearAsItIsOrderedOut) {
    std::vector<std::string> seen;
    bool showsBadge = true;
    // The function captures the local variables by reference. They are declared before the hosting
    // view and so outlive it.
    auto hosting = std::make_shared<HostingView>([&] {
        ui::View badge = showsBadge ? ui::View(ui::Text("Badge").onAppear([&] { seen.push_back("badge+"); })
                                                   .onDisappear([&] { seen.push_back("badge-"); }))
                                    : ui::View(ui::EmptyView());
        return ui::VStack({ui::Text("Root").onAppear([&] { seen.push_back("root+"); })
                               .onDisappear([&] { seen.push_back("root-"); }),
                           badge});
    });
    Window window({0, 0, 200, 100}, WindowStyleMask::borderless);
    window.setContentView(hosting);
    // Forces an evaluation now, which shows that being evaluated is not enough to count as
    // appearing.
    hosting->host().update();
    EXPECT_TRUE(seen.empty());  // evaluated in a window not on screen

    window.orderFront();
    EXPECT_EQ(seen, (std::vector<std::string>{"root+", "badge+"}));
    window.orderFront();  // already on screen
    EXPECT_EQ(seen.size(), 2u);

    window.orderOut();
    EXPECT_EQ(seen, (std::vector<std::string>{"root+", "badge+", "root-", "badge-"}));
    // A change while off screen makes nothing appear or disappear.
    showsBadge = false;
    // The badge is dropped from the content while the window is hidden. It already reported its
    // disappearance when the window was ordered out and must not do so twice.
    hosting->host().invalidate();
    loop.runUntilIdle();
    EXPECT_EQ(seen.size(), 4u);

    seen.clear();
    window.orderFront();
    // Only the root appears, so the content shown is that of the evaluation made off screen,
    // without the badge.
    EXPECT_EQ(seen, std::vector<std::string>{"root+"});
    // Taken out of the window on screen, the content leaves the screen with it.
    window.setContentView(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"root+", "root-"}));
}

TEST_F(WindowTest, MinAndMaxSizeBoundTheSizeTakenFromContent) {
    auto controller = std::make_shared<HostingController>([] { return ui::Spacer().frame(1000, 20); });
    Window window({0, 0, 10, 10}, WindowStyleMask::borderless);
    // Both limits are set before the controller, because assigning the controller is what takes
    // the size from the content.
    window.setMinSize({100, 50});
    window.setMaxSize({400, 400});
    window.setContentViewController(controller);
    // The content asks for 1000 by 20. The width is cut to the maximum of 400 and the height
    // raised to the minimum of 50, each on its own.
    EXPECT_EQ(window.contentSize(), (Size{400, 50}));
}

}  // namespace
}  // namespace platform::appkit
