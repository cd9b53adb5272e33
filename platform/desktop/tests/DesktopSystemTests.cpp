// The simulated desktop as the rest of the system meets it: the workspace
// following its applications, one window-number space, raised windows,
// relayouts, the user's input and the event-tap probe.
#include "platform/appkit/Application.hpp"
#include "platform/appkit/EventRouting.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

using appkit::Event;
using appkit::EventType;
using appkit::Workspace;
using nlohmann::json;
using AppPtr = std::shared_ptr<appkit::RunningApplication>;

// Application, workspace, event routing and privacy access are reached through static calls and
// keep their state between tests, so the fixture resets them around each one. Tests load simulated
// applications into `desktop`, post input and run `loop` to have events delivered.
class DesktopSystemTest : public ::testing::Test {
protected:
    DesktopSystemTest() { reset(); }
    ~DesktopSystemTest() override {
        // Members are destroyed only after this body, so the monitors go while the vectors they
        // write to still exist.
        for (const auto token : monitors) Event::removeMonitor(token);
        // Put back here and not at the end of the tests that change them, so that a failed
        // assertion which leaves a test early does not affect the next one.
        appkit::EventRouting::setRefusesGlobalMonitors(false);
        foundation::PrivacyAccess::setAccessibilityTrusted(true);
        reset();
    }
    static void reset() {
        appkit::Application::shared().resetForTesting();
        Workspace::shared().resetForTesting();
    }

    // Only the first window moves with `x`; it spans 400 by 300 from y 100, so applications loaded
    // at 0 and 500 lie side by side. The second window is at the same place in every application.
    // Because "field" is focused, each load also brings its application to the front.
    ProcessId load(const std::string& bundleIdentifier, double x, bool launching = false) {
        json fixture = json::parse(R"({"windows": [{"id": "window", "title": "Doc", "children": [
            {"id": "field", "role": "AXTextArea", "value": "text", "focused": true},
            {"id": "other", "role": "AXTextField", "value": ""}]},
            {"id": "second", "title": "Second", "frame": [600, 500, 300, 200],
             "children": [{"id": "secondField", "role": "AXTextField", "value": ""}]}]})");
        fixture["bundleIdentifier"] = bundleIdentifier;
        // True leaves the application still launching until finishLaunching is called.
        fixture["launching"] = launching;
        fixture["windows"][0]["frame"] = {x, 100, 400, 300};
        return loadFixture(desktop, fixture);
    }

    // What a global monitor of the mask installed now sees.
    const std::vector<Event>& watchGlobally(appkit::EventMask mask) {
        // The handler and `sinks` share the vector. Growing `sinks` moves only the pointers, so a
        // reference returned earlier stays valid when a test installs a second monitor.
        auto seen = std::make_shared<std::vector<Event>>();
        // The result is dereferenced unchecked, so this must not be called while global monitors
        // are refused.
        monitors.push_back(*Event::addGlobalMonitorForEvents(mask, [seen](const Event& e) { seen->push_back(e); }));
        sinks.push_back(seen);
        return *seen;
    }

    // Declared first and so destroyed last: the desktop goes while the loop still exists.
    runtime::TestLoop loop;
    Desktop desktop;
    std::vector<appkit::EventMonitorToken> monitors;
    std::vector<std::shared_ptr<std::vector<Event>>> sinks;
};

TEST_F(DesktopSystemTest, TheWorkspaceFollowsTheSimulatedApplications) {
    auto& workspace = Workspace::shared();
    std::vector<std::pair<std::string, AppPtr>> notices;
    auto observer = workspace.notificationCenter().addObserver(std::nullopt, nullptr, [&](const foundation::Notification& n) {
        const auto* app = n.value<AppPtr>(appkit::notifications::kWorkspaceApplicationKey);
        // A notice without an application is recorded with a null pointer, so it shows up as a
        // mismatch in the comparison.
        notices.emplace_back(n.name, app ? *app : nullptr);
    });

    const ProcessId notes = load("com.apple.Notes", 0);
    // Still launching, so this load announces an activation but no launch.
    const ProcessId mail = load("com.apple.mail", 500, true);
    const AppPtr notesApp = desktop.runningApplication(notes);
    const AppPtr mailApp = desktop.runningApplication(mail);
    // One object per process, the one the workspace lists.
    EXPECT_EQ(appkit::RunningApplication::withProcessIdentifier(notes), notesApp);
    EXPECT_EQ(workspace.frontmostApplication(), mailApp);  // loading a focused element activates
    EXPECT_FALSE(mailApp->isFinishedLaunching());
    // The order is part of the check: the old application is deactivated before the new one is
    // activated, and mail has no launch entry yet.
    const std::vector<std::pair<std::string, AppPtr>> launchedAndActivated = {
        {appkit::notifications::kWorkspaceDidLaunchApplication, notesApp},
        {appkit::notifications::kWorkspaceDidActivateApplication, notesApp},
        {appkit::notifications::kWorkspaceDidDeactivateApplication, notesApp},
        {appkit::notifications::kWorkspaceDidActivateApplication, mailApp}};
    EXPECT_EQ(notices, launchedAndActivated);

    // Indices below count from here. The launch notice of mail comes first now, from
    // finishLaunching.
    notices.clear();
    desktop.finishLaunching(mail);
    notesApp->activate();  // from the workspace side: the desktop follows
    EXPECT_EQ(desktop.frontmostApplication(), notes);
    desktop.setHidden(mail, true);
    EXPECT_TRUE(mailApp->isHidden());
    // An assertion, since the lines below index the vector; entry 1 is counted but not compared.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0], std::make_pair(appkit::notifications::kWorkspaceDidLaunchApplication, mailApp));
    EXPECT_EQ(notices[2], std::make_pair(appkit::notifications::kWorkspaceDidActivateApplication, notesApp));
    EXPECT_EQ(notices[3], std::make_pair(appkit::notifications::kWorkspaceDidHideApplication, mailApp));

    // While this application is active no simulated one is frontmost.
    appkit::Application::shared().activate();
    EXPECT_EQ(desktop.frontmostApplication(), std::nullopt);
    EXPECT_EQ(desktop.focusedElement(), std::nullopt);
    // Activating a simulated application takes the active state from this one.
    desktop.activate(mail);
    EXPECT_FALSE(appkit::Application::shared().isActive());
    EXPECT_EQ(workspace.frontmostApplication(), mailApp);

    // Ending it on either side ends it on both.
    EXPECT_TRUE(mailApp->terminate());
    // Ended through the workspace's object, the process is gone from the desktop, which has no
    // bundle identifier for it.
    EXPECT_FALSE(desktop.bundleIdentifier(mail));
    // The other direction: ended on the desktop, and the workspace's object reports it.
    desktop.terminate(notes);
    EXPECT_TRUE(notesApp->isTerminated());
    EXPECT_EQ(workspace.runningApplications().size(), 1u);  // this application alone
}

TEST_F(DesktopSystemTest, ApplicationsGoFromTheWorkspaceWithTheirDesktop) {
    // Declared outside the block so that the object can still be asked after its desktop is gone.
    AppPtr app;
    {
        Desktop other;
        // A fixture without windows or a focused element is enough to make its application
        // frontmost.
        app = other.runningApplication(loadFixture(other, json{{"bundleIdentifier", "com.example.Gone"}}));
        EXPECT_EQ(Workspace::shared().frontmostApplication(), app);
    }
    EXPECT_TRUE(app->isTerminated());
    EXPECT_EQ(Workspace::shared().frontmostApplication(), nullptr);
}

TEST_F(DesktopSystemTest, SimulatedAndOwnWindowsShareOneNumberSpace) {
    const ProcessId pid = load("com.apple.Notes", 0);
    appkit::Window own;
    const appkit::Window later;
    // The cast brings the desktop's number to the type the comparisons with windowNumber use. The
    // test asks only that the three numbers differ, not for an order between them.
    const auto simulated = static_cast<int>(*desktop.node(*desktop.find(pid, "window"))->windowNumber);
    EXPECT_NE(own.windowNumber(), simulated);
    EXPECT_NE(later.windowNumber(), simulated);
    EXPECT_NE(own.windowNumber(), later.windowNumber());
}

TEST_F(DesktopSystemTest, RaisingAWindowMakesItMainAndMovesTheFocusIntoIt) {
    const ProcessId pid = load("com.apple.Notes", 0);
    const NodeId window = *desktop.find(pid, "window");
    const NodeId second = *desktop.find(pid, "second");
    std::vector<std::pair<std::string, NodeId>> announced;
    // Added after the load, so what loading announces is not in the list.
    desktop.addListener([&](const Notification& n) { announced.emplace_back(n.name, n.element.node); });

    desktop.raiseWindow(second);
    EXPECT_EQ(desktop.read({pid, 0}, "AXMainWindow").value, AttributeValue(ElementLink{pid, second}));
    EXPECT_EQ(desktop.focusedElement(), second);  // nothing was focused there yet
    // Gives the second window a focus of its own, so that raising the first one has to bring back
    // "field" and not keep "secondField".
    desktop.focus(*desktop.find(pid, "secondField"));
    desktop.raiseWindow(window);
    EXPECT_EQ(desktop.focusedElement(), *desktop.find(pid, "field"));  // where the focus was in it
    // Each raise announces the main window, the focused window and the focused element, in that
    // order; moving the focus inside a window announces only the last.
    const std::vector<std::pair<std::string, NodeId>> expected = {
        {"AXMainWindowChanged", second},
        {"AXFocusedWindowChanged", second},
        {"AXFocusedUIElementChanged", second},
        {"AXFocusedUIElementChanged", *desktop.find(pid, "secondField")},
        {"AXMainWindowChanged", window},
        {"AXFocusedWindowChanged", window},
        {"AXFocusedUIElementChanged", *desktop.find(pid, "field")}};
    EXPECT_EQ(announced, expected);
}

TEST_F(DesktopSystemTest, ElementsAddedOrRemovedAnnounceARelayoutOfTheirParent) {
    const ProcessId pid = load("com.apple.Notes", 0);
    const NodeId field = *desktop.find(pid, "field");
    std::vector<std::pair<std::string, NodeId>> announced;
    desktop.addListener([&](const Notification& n) { announced.emplace_back(n.name, n.element.node); });
    const NodeId child = desktop.addElement(field, ElementSpec{});
    // Announces two things: the child's destruction, then the relayout of its parent.
    desktop.removeElement(child);
    desktop.announceLayoutChanged(field);
    // The first entry is from adding, the next two from removing, the last from the explicit call.
    // The child's id is only compared here, as the element no longer exists.
    const std::vector<std::pair<std::string, NodeId>> expected = {
        {"AXLayoutChanged", field}, {"AXUIElementDestroyed", child}, {"AXLayoutChanged", field}, {"AXLayoutChanged", field}};
    EXPECT_EQ(announced, expected);
}

TEST_F(DesktopSystemTest, InputGoesToTheGlobalMonitorsOrToThisApplication) {
    const ProcessId notes = load("com.apple.Notes", 0);
    const ProcessId mail = load("com.apple.mail", 500);
    // Mouse-up is not in the mask, which is why four posted events give three seen ones below.
    const auto& global = watchGlobally(appkit::eventMask(EventType::leftMouseDown) |
                                       appkit::eventMask(EventType::keyDown) | appkit::eventMask(EventType::scrollWheel));
    std::vector<Event> local;
    bool swallow = false;
    // The inverted zero mask takes in every event type. Returning nothing swallows the event, and
    // it is recorded before that, so swallowed events count in `local` too.
    monitors.push_back(*Event::addLocalMonitorForEvents(~appkit::EventMask{0}, [&](const Event& e) -> std::optional<Event> {
        local.push_back(e);
        if (swallow) return std::nullopt;
        return e;
    }));

    // Over a simulated window: that application gets it, the global monitors see it.
    EXPECT_EQ(desktop.postMouseDown({50, 150}, 2), (Desktop::InputRecipient{false, notes}));
    EXPECT_EQ(desktop.frontmostApplication(), mail);  // a click does not activate
    EXPECT_EQ(Event::pressedMouseButtons(), 1u);
    // The y axis is turned over: 150 from the top of a screen 900 high is 750 from the bottom.
    EXPECT_EQ(Event::mouseLocation(), (ui::Point{50, 750}));  // the window system's coordinates
    desktop.postMouseUp({50, 150});
    EXPECT_EQ(Event::pressedMouseButtons(), 0u);
    // The pointer was last over notes, but keys do not follow it.
    EXPECT_EQ(desktop.postKeyDown(36, 0, "\r"), (Desktop::InputRecipient{false, mail}));  // keys: the frontmost
    desktop.postScrollWheel(0, -3);
    EXPECT_TRUE(global.empty());  // delivered on a later pass of the main executor
    loop.runUntilIdle();
    ASSERT_EQ(global.size(), 3u);
    EXPECT_EQ(global[0].type, EventType::leftMouseDown);
    EXPECT_EQ(global[0].clickCount, 2);
    EXPECT_EQ(global[0].window, nullptr);
    EXPECT_EQ(global[1].keyCode, 36);
    EXPECT_EQ(global[2].scrollingDeltaY, -3);
    // Input for simulated applications does not reach the local monitor, although its mask would
    // take it.
    EXPECT_TRUE(local.empty());

    // Over one of this application's windows, and keys while it is active: local monitors only.
    appkit::Window own({0, 0, 300, 200}, appkit::WindowStyleMask::titled);
    own.makeKeyAndOrderFront();
    // 890 from the top is 10 from the bottom, inside the window that starts at the bottom-left
    // corner.
    EXPECT_EQ(desktop.postMouseDown({10, 890}), (Desktop::InputRecipient{true, std::nullopt}));
    loop.runUntilIdle();
    EXPECT_TRUE(appkit::Application::shared().isActive());  // the window took the click
    // Set only after the click has been delivered, so that the click still reaches the window and
    // activates this application.
    swallow = true;
    EXPECT_EQ(desktop.postKeyDown(0, 0, "a"), (Desktop::InputRecipient{true, std::nullopt}));
    loop.runUntilIdle();
    // Still the three from before: input to this application's own windows is not seen globally.
    EXPECT_EQ(global.size(), 3u);
    ASSERT_EQ(local.size(), 2u);
    EXPECT_EQ(local[0].window, &own);
    // The window's origin is {0, 0}, so the place in the window equals the place on the screen.
    EXPECT_EQ(local[0].locationInWindow, (ui::Point{10, 10}));
    EXPECT_EQ(local[1].characters, "a");
}

TEST_F(DesktopSystemTest, GlobalMonitorsOfAnUntrustedProcessSeeNoKeysAndMayBeRefused) {
    load("com.apple.Notes", 0);
    foundation::PrivacyAccess::setAccessibilityTrusted(false);
    // Installed while trust is off, and trust at that moment is what decides for the monitor's
    // whole life.
    const auto& untrusted = watchGlobally(~appkit::EventMask{0});
    foundation::PrivacyAccess::setAccessibilityTrusted(true);  // too late for that monitor
    const auto& trusted = watchGlobally(~appkit::EventMask{0});

    desktop.postKeyDown(1);
    desktop.postFlagsChanged(appkit::ModifierFlags::command);
    desktop.postMouseMoved({20, 120});
    loop.runUntilIdle();
    // Of the key, the modifier change and the mouse move only the last arrives: a modifier change
    // counts as keyboard input.
    ASSERT_EQ(untrusted.size(), 1u);
    EXPECT_EQ(untrusted[0].type, EventType::mouseMoved);
    EXPECT_EQ(trusted.size(), 3u);

    // A removed monitor gets nothing more, also of what was already on its way.
    desktop.postMouseMoved({30, 120});
    // The last token belongs to `trusted`, which was installed second. The loop has not run since
    // the mouse move, so that event is still waiting.
    Event::removeMonitor(monitors.back());
    loop.runUntilIdle();
    EXPECT_EQ(trusted.size(), 3u);

    appkit::EventRouting::setRefusesGlobalMonitors(true);
    // A refusal gives an empty optional, so the call is made directly and not through
    // watchGlobally, which dereferences it.
    EXPECT_FALSE(Event::addGlobalMonitorForEvents(1, [](const Event&) {}));
}

// A window movable by its background: the pointer's press, drags and
// release move it step by step, also when a step leaves the window behind.
class MoveRecorder : public appkit::WindowDelegate {
public:
    // The frame after each move, in the order the window reported them.
    std::vector<ui::Rect> moves;
    void windowDidMove(appkit::Window& window) override { moves.push_back(window.frame()); }
};

TEST_F(DesktopSystemTest, AWindowMovableByItsBackgroundFollowsTheHeldPointer) {
    const ProcessId notes = load("com.apple.Notes", 0);
    // Watches only for the release: it happens over empty desktop or a simulated window, and must
    // still not be seen globally.
    const auto& global = watchGlobally(appkit::eventMask(EventType::leftMouseUp));
    appkit::Window panel({100, 700, 100, 40}, appkit::WindowStyleMask::borderless);
    panel.isMovableByWindowBackground = true;
    panel.orderFront();
    MoveRecorder recorder;
    panel.setDelegate(&recorder);

    // Top-down points: the panel spans y 160 to 200.
    desktop.postMouseDown({110, 180});
    // The loop runs after every step, so each drag is handled before the next is posted and gives
    // a move of its own.
    loop.runUntilIdle();
    desktop.postMouseDragged({130, 170});
    loop.runUntilIdle();
    desktop.postMouseDragged({400, 150});  // far outside the panel's frame
    loop.runUntilIdle();
    EXPECT_EQ(desktop.postMouseUp({400, 150}), (Desktop::InputRecipient{true, std::nullopt}));
    loop.runUntilIdle();
    // From 110 to 130 and from 180 up to 170 moves the origin {100, 700} by 20 and 10 to {120,
    // 710}. The next step, 270 across and 20 up, gives {390, 730}; upward is a larger y for
    // windows but a smaller one for posted points.
    EXPECT_EQ(recorder.moves, (std::vector<ui::Rect>{{120, 710, 100, 40}, {390, 730, 100, 40}}));
    ASSERT_TRUE(panel.lastFrameChange());
    EXPECT_FALSE(panel.lastFrameChange()->animated);
    EXPECT_TRUE(global.empty());

    // Released, it stays; a drag without a press moves nothing, and a window
    // that is not movable by its background ignores the drag.
    desktop.postMouseDragged({420, 150});
    panel.isMovableByWindowBackground = false;
    // The panel now spans x 390 to 490 and y 130 to 170 from the top, so this press does hit it,
    // and only the cleared flag keeps it in place.
    desktop.postMouseDown({400, 150});
    desktop.postMouseDragged({300, 150});
    desktop.postMouseUp({300, 150});
    loop.runUntilIdle();
    EXPECT_EQ(recorder.moves.size(), 2u);

    // Sends the panel to the bottom of the screen, away from the point pressed below.
    panel.setFrame({0, 0, 100, 40}, true, true);
    EXPECT_EQ(panel.lastFrameChange(), (appkit::Window::FrameChange{{0, 0, 100, 40}, true, true}));
    // The first press of this test at the same point went to the panel; with the panel gone from
    // there, the notes window beneath gets it.
    EXPECT_EQ(desktop.postMouseDown({110, 180}), (Desktop::InputRecipient{false, notes}));
}

TEST(EventTapTest, CreatedTapsAreRecordedWithTheirMask) {
    // This test has no fixture, so it clears the recorded taps itself.
    EventTaps::resetForTesting();
    CFMachPortRef tap = CGEventTapCreate(CGEventTapLocation::sessionEventTap, CGEventTapPlacement::headInsertEventTap,
                                         CGEventTapOptions::defaultTap,
                                         CGEventMaskBit(kCGEventKeyDown) | CGEventMaskBit(kCGEventKeyUp),
                                         [](CGEventType) { return false; });
    ASSERT_TRUE(tap);
    // Releasing the tap does not remove its mask from the record.
    tap.reset();
    // Key down is event type 10 and key up 11, so the mask is 0x400 + 0x800.
    EXPECT_EQ(EventTaps::createdMasks(), std::vector<CGEventMask>{0xC00});
}

}  // namespace
}  // namespace platform::desktop
