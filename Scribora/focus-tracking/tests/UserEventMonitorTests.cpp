/*
 * Checks how UserEventMonitor turns raw desktop events into signals and delegate calls, and when
 * it sends them. Clicks, keys and scroll starts go out as soon as the loop runs, while moves,
 * drags and scroll ends wait for a quiet period on the simulated clock. The fixture records
 * signals and delegate calls separately and leaves the monitor stopped, so each test calls start()
 * itself. Other tests cover the disabled state, the key-ups passed to an AXMonitor, and what a
 * destroyed monitor leaves behind.
 */
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/focus-tracking/tests/RecordingUserEventDelegate.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::appkit::EventRouting::globalMonitorCount;
using platform::appkit::EventType;
using platform::appkit::ModifierFlags::command;
using platform::reactive::Unit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A monitor started on the simulated desktop with a recording delegate, and
// every signal it sends written down by name.
class UserEventMonitorTest : public FocusTrackingTest {
protected:
    // The delegate and the sinks are attached here but start() is not called, so a test can also
    // look at the stopped state.
    UserEventMonitorTest() {
        notes = loadFile("notes.json");
        monitor.setDelegate(&delegate);
        monitor.clickEvents.sink([this](const ScreenEvent& e) { signals.push_back(e.screen ? "click" : "click (no screen)"); })
            .store(subscriptions);
        monitor.mouseUpEvents.sink([this](const Unit&) { signals.push_back("mouseUp"); }).store(subscriptions);
        monitor.commandShortcutEvents.sink([this](const Unit&) { signals.push_back("commandShortcut"); })
            .store(subscriptions);
        monitor.commandKeyPressedEvents.sink([this](const Unit&) { signals.push_back("commandKeyPressed"); })
            .store(subscriptions);
    }

    // Everything the monitor made of it: its signals, then the delegate's calls.
    std::vector<std::string> after(const std::function<void()>& post) {
        // Both records are emptied first, so the result holds what this one post caused. Signals
        // come before delegate names whatever their real order in time. The clock is not advanced,
        // so calls that wait for a quiet period are missing from the result.
        signals.clear();
        delegate.calls.clear();
        post();
        loop.runUntilIdle();
        std::vector<std::string> seen = signals;
        for (const auto& name : delegate.names()) seen.push_back(name);
        return seen;
    }
    platform::runtime::Duration since(platform::runtime::Instant start) const { return loop.now() - start; }

    ProcessId notes = 0;
    UserEventMonitor monitor;
    RecordingUserEventDelegate delegate;
    std::vector<std::string> signals;
    platform::reactive::CancellableSet subscriptions;
};

TEST_F(UserEventMonitorTest, ANewMonitorIsStoppedUntilStartedAndStartsOnce) {
    UserEventMonitor fresh;
    EXPECT_EQ(fresh.delegate(), nullptr);
    EXPECT_FALSE(fresh.isRunning());
    EXPECT_FALSE(fresh.isEventProcessingDisabled);
    EXPECT_EQ(fresh.pastMouseEvent(), EventType::leftMouseUp);

    // Clicks before the start reach nobody.
    EXPECT_THAT(after([&] { simulated.postMouseDown({400, 300}); }), IsEmpty());
    // Counts are compared with this baseline rather than with fixed numbers. The second start()
    // logs and returns, so one global monitor is added, not two.
    const auto before = globalMonitorCount();
    monitor.start();
    monitor.start();
    EXPECT_EQ(globalMonitorCount(), before + 1);
    EXPECT_EQ(logLines("> already running"), 1u);
    EXPECT_THAT(after([&] { simulated.postMouseDown({400, 300}); }), ElementsAre("click", "onClick"));

    monitor.stop();
    EXPECT_EQ(globalMonitorCount(), before);
    EXPECT_THAT(after([&] { simulated.postMouseDown({400, 300}); }), IsEmpty());

    // The system may refuse; the next start tries again.
    platform::appkit::EventRouting::setRefusesGlobalMonitors(true);
    // A refused start leaves isRunning() false. If it were recorded as running, the retry below
    // would end at "already running".
    monitor.start();
    EXPECT_FALSE(monitor.isRunning());
    platform::appkit::EventRouting::setRefusesGlobalMonitors(false);
    monitor.start();
    EXPECT_TRUE(monitor.isRunning());
}

TEST_F(UserEventMonitorTest, EventsAreSortedIntoSignalsAndDelegateCalls) {
    monitor.start();
    struct Case {
        std::string what;
        std::function<void()> post;
        std::vector<std::string> seen;
    };
    // The rows run in this order on one monitor. An arrow wins over the command key: with command
    // held it gives onArrowKey and no shortcut signal. A plain letter gives nothing, and of the
    // two modifier rows just command is reported.
    const std::vector<Case> cases = {
        {"click", [&] { simulated.postMouseDown({400, 300}); }, {"click", "onClick"}},
        {"mouse up", [&] { simulated.postMouseUp({400, 300}); }, {"mouseUp"}},
        {"command shortcut", [&] { simulated.postKeyDown(1, command, "s"); }, {"commandShortcut", "onKeyboardCommand"}},
        {"command with an arrow", [&] { simulated.postKeyDown(123, command); }, {"onArrowKey"}},
        {"plain arrow", [&] { simulated.postKeyDown(125); }, {"onArrowKey"}},
        {"plain key", [&] { simulated.postKeyDown(0, 0, "a"); }, {}},
        {"command pressed", [&] { simulated.postFlagsChanged(command); }, {"commandKeyPressed"}},
        {"shift pressed", [&] { simulated.postFlagsChanged(platform::appkit::ModifierFlags::shift); }, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(after(c.post), c.seen) << c.what;

    // The pointer outside every screen: the click still goes out, without one.
    EXPECT_THAT(after([&] { simulated.postMouseDown({-50, 300}); }), ElementsAre("click (no screen)", "onClick"));
    EXPECT_FALSE(delegate.calls[0].screen);
    // The click just posted is remembered as the last mouse event, although it had no screen.
    EXPECT_EQ(monitor.pastMouseEvent(), EventType::leftMouseDown);
}

TEST_F(UserEventMonitorTest, ABurstOfMovesReachesTheDelegateOnceWithTheLastMove) {
    monitor.start();
    // The moves go to x = 100 up to 109, 20 ms apart. Each one arrives before the 100 ms wait of
    // the one before has passed, so nine are dropped and x = 109 is delivered.
    for (int i = 0; i < 10; ++i) {
        simulated.postMouseMoved({100.0 + i, 300});
        loop.advance(20ms);
    }
    // The loop went 20 ms on after the last move, so the time of that move is 20 ms ago.
    const auto last = loop.now() - 20ms;
    loop.advance(500ms);
    ASSERT_THAT(delegate.names(), ElementsAre("onMouseMove"));
    EXPECT_EQ(delegate.calls[0].at - last, 100ms);
    EXPECT_EQ(delegate.calls[0].event->locationInWindow.x, 109);
    EXPECT_TRUE(delegate.calls[0].screen);

    // Drags the same, in a slot of their own.
    delegate.calls.clear();
    // Drag at 0 ms, move at 40 ms, drag at 80 ms. The move is due at 140 ms and the second drag at
    // 180 ms, which gives the order below. In one common slot the later drag would have replaced
    // the move.
    simulated.postMouseDragged({10, 10});
    loop.advance(40ms);
    simulated.postMouseMoved({20, 20});
    loop.advance(40ms);
    simulated.postMouseDragged({30, 30});
    loop.advance(200ms);
    EXPECT_THAT(delegate.names(), ElementsAre("onMouseMove", "onMouseDragged"));
    EXPECT_EQ(delegate.calls[1].event->locationInWindow.x, 30);
}

TEST_F(UserEventMonitorTest, AScrollGestureStartsOnceAndEndsWhenQuiet) {
    monitor.start();
    const auto start = loop.now();
    // Wheel events fall at 0, 100, 200, 300 and 400 ms. Each restarts the 800 ms wait, so the end
    // comes at 400 + 800 = 1200 ms, and the start is reported once.
    for (int i = 0; i < 5; ++i) {
        simulated.postScrollWheel(0, -2);
        loop.advance(100ms);
    }
    loop.advance(1s);
    ASSERT_THAT(delegate.names(), ElementsAre("onScrollStart", "onScrollEnd"));
    EXPECT_EQ(delegate.calls[1].at - start, 400ms + 800ms);
    // The end of the gesture puts the remembered event back to mouse up, which lets the next
    // scroll count as a start.
    EXPECT_EQ(monitor.pastMouseEvent(), EventType::leftMouseUp);

    // A first event that moves nothing starts no gesture but still times one;
    // a horizontal one starts it.
    delegate.calls.clear();
    // With both deltas zero there is no onScrollStart, yet the quiet timer runs, so an end arrives
    // without a start.
    simulated.postScrollWheel(0, 0);
    loop.advance(900ms);
    EXPECT_THAT(delegate.names(), ElementsAre("onScrollEnd"));
    delegate.calls.clear();
    simulated.postScrollWheel(3, 0);
    loop.advance(100ms);
    // A click during the gesture lets the next scroll start it again.
    simulated.postMouseDown({400, 300});
    loop.advance(100ms);
    // Scrolls at 0 and 200 ms with a click at 100 ms. The second scroll moves the pending end from
    // 800 to 1000 ms, so two starts share one end.
    simulated.postScrollWheel(0, 1);
    loop.advance(1s);
    EXPECT_THAT(delegate.names(), ElementsAre("onScrollStart", "onClick", "onScrollStart", "onScrollEnd"));
}

TEST_F(UserEventMonitorTest, WhileProcessingIsDisabledOnlyMouseUpsGoOut) {
    monitor.start();
    monitor.isEventProcessingDisabled = true;
    const auto seen = after([&] {
        simulated.postMouseDown({400, 300});
        simulated.postKeyDown(1, command);
        simulated.postFlagsChanged(command);
        simulated.postMouseMoved({410, 300});
        simulated.postScrollWheel(0, 5);
        simulated.postMouseUp({400, 300});
    });
    // The extra second would bring out a delayed move or scroll end if the disabled monitor had
    // still set a timer for one.
    loop.advance(1s);
    EXPECT_THAT(seen, ElementsAre("mouseUp"));
    EXPECT_THAT(delegate.names(), IsEmpty());
}

TEST_F(UserEventMonitorTest, KeyUpsGoToTheAccessibilityMonitorWithTheFocusedApplication) {
    // Built on the fixture's monitor, whose key-ups it turns into textChanged.
    AXMonitor accessibility(monitor);
    monitor.start();
    int changes = 0;
    auto counting = accessibility.textChanged.sink([&](const Unit&) { ++changes; });
    const auto app = simulated.runningApplication(notes);
    const AXUIElement element = named(notes, "note");
    struct Case {
        std::string bundleID;
        std::uint16_t keyCode;
        bool changes;
    };
    // Which key counts depends on the application: code 36 for four of them, code 51 for two, with
    // one application in both groups. The false rows swap the keys, or use an application or key
    // outside the table.
    const std::vector<Case> cases = {
        {"com.apple.MobileSMS", 36, true},
        {"net.whatsapp.WhatsApp", 36, true},
        {"ru.keepcoder.Telegram", 36, true},
        {"com.tinyspeck.slackmacgap", 36, true},
        {"com.tinyspeck.slackmacgap", 51, true},
        {"org.whispersystems.signal-desktop", 51, true},
        {"org.whispersystems.signal-desktop", 36, false},
        {"net.whatsapp.WhatsApp", 51, false},
        {"com.apple.Notes", 36, false},
        {"com.tinyspeck.slackmacgap", 0, false},
    };
    for (const Case& c : cases) {
        // The element and the running application stay the same in every row; just the bundle
        // identifier changes. So the identifier held in the focus decides the result.
        accessibility.setFocusedElement(element, c.bundleID, app);
        changes = 0;
        simulated.postKeyUp(c.keyCode);
        loop.runUntilIdle();
        EXPECT_EQ(changes, c.changes ? 1 : 0) << c.bundleID << " " << c.keyCode;
    }
    // Without a focus there is no application to ask about.
    accessibility.clearFocus();
    // Reset after clearFocus(), so that a change reported by the clearing itself would not be
    // counted.
    changes = 0;
    simulated.postKeyUp(36);
    loop.runUntilIdle();
    EXPECT_EQ(changes, 0);
}

TEST_F(UserEventMonitorTest, AMonitorThatGoesLeavesNothingBehind) {
    const auto before = globalMonitorCount();
    {
        // A second monitor next to the fixture's, which is never started here. It is destroyed
        // while a move, a drag and a scroll end are still waiting; just the scroll start has gone
        // out by then.
        UserEventMonitor gone;
        gone.setDelegate(&delegate);
        gone.start();
        simulated.postMouseMoved({10, 10});
        simulated.postScrollWheel(0, 4);
        simulated.postMouseDragged({20, 20});
        loop.runUntilIdle();
        EXPECT_THAT(delegate.names(), ElementsAre("onScrollStart"));
    }
    EXPECT_EQ(globalMonitorCount(), before);
    delegate.calls.clear();
    // Two seconds exceed both the 100 ms and the 800 ms waits. A timer that outlived the monitor
    // would fire here and show up in the delegate's record.
    loop.advance(2s);
    EXPECT_THAT(delegate.names(), IsEmpty());
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

}  // namespace
}  // namespace Scribora::testing
