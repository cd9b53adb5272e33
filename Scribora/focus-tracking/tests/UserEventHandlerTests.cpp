/*
 * Posts simulated mouse, scroll, key and activation events and checks what comes out of a
 * UserEventMonitor, the UserEventHandler that is its delegate, and the AXMonitor between them. The
 * fixture counts clicks at the monitor and at the handler, so a test can tell an event that
 * arrived from one the handler held back. Time belongs to the simulated loop, so effects are
 * checked after runUntilIdle() or advance(). Some tests also change the shared Checker,
 * SettingsStore and card controller, which live outside the fixture.
 */
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"

#include <gmock/gmock.h>

#include <chrono>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::reactive::Unit;

// The three objects as the application delegate wires them.
class UserEventHandlerTest : public FocusTrackingTest {
protected:
    // The handler is made the delegate before start(), so it is in place for the first event.
    // Clicks are counted on both sides of it: monitorClicks on the way in, handlerClicks on the
    // way out.
    UserEventHandlerTest() {
        events.setDelegate(&handler);
        events.start();
        handler.onClickEvent.sink([this](const ScreenEvent&) { ++handlerClicks; }).store(subscriptions);
        events.clickEvents.sink([this](const ScreenEvent&) { ++monitorClicks; }).store(subscriptions);
        handler.onMouseMoveEvent.sink([this](const ScreenEvent& e) { moves.push_back(e); }).store(subscriptions);
        accessibility.textChanged.sink([this](const Unit&) { ++textChanges; }).store(subscriptions);
    }
    // Advancing 700 ms also runs the timers that an application switch sets for that span, so a
    // test body starts with them behind it.
    void activate(ProcessId pid) {
        simulated.activate(pid);
        loop.advance(700ms);
    }

    // Members are built in this order and destroyed in reverse. The monitor therefore outlives the
    // AXMonitor that refers to it, and both outlive the handler.
    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    platform::reactive::CancellableSet subscriptions;
    int handlerClicks = 0;
    int monitorClicks = 0;
    int textChanges = 0;
    std::vector<ScreenEvent> moves;
};

TEST_F(UserEventHandlerTest, ScrollingAndDraggingAWindowAreFlagged) {
    const ProcessId app = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Windows", "windows": [
        {"id": "window", "frame": [0, 25, 600, 400], "children": [{"id": "field", "role": "AXTextArea", "value": "", "focused": true}]}]})"));
    activate(app);
    simulated.postScrollWheel(0, -4);
    loop.advance(300ms);
    // The second wheel event, at 300 ms, restarts the 800 ms quiet period. The flag is still set
    // 799 ms later and falls at 800 ms, which is 1100 ms after the first event.
    simulated.postScrollWheel(0, -4);
    loop.advance(799ms);
    EXPECT_TRUE(handler.isScrolling.get());
    loop.advance(1ms);
    EXPECT_FALSE(handler.isScrolling.get());

    simulated.moveWindow(node(app, "window"), {50, 25});
    loop.runUntilIdle();
    EXPECT_TRUE(handler.isDraggingWindow.get());
    // No further move arrives within these 500 ms, so the window counts as dropped.
    loop.advance(500ms);
    EXPECT_FALSE(handler.isDraggingWindow.get());
}

TEST_F(UserEventHandlerTest, ClicksArePublishedWithTheirScreenUnlessThisApplicationIsInFront) {
    const ProcessId whatsApp = loadFile("whatsapp.json");
    activate(whatsApp);
    // The shared card panel (and the shared monitor it follows) exists from
    // the first application change on; the handler's gate still reads its
    // own monitor's focus.
    const std::string noValidFocus =
        "> no valid focus\n    active app: net.whatsapp.WhatsApp\n    checker can check: false\n"
        "    focus can check: true";
    // Pausing makes the checker's half of the gate false while the focus half stays true. The
    // click is still published, then stops at the log line.
    Checker::shared().setCheckingPaused(true, std::nullopt);
    simulated.postMouseDown({400, 660});
    loop.runUntilIdle();
    EXPECT_EQ(handlerClicks, 1);
    EXPECT_EQ(logLines(noValidFocus), 1u);
    Checker::shared().setCheckingPaused(false, std::nullopt);
    simulated.postMouseDown({400, 660});
    loop.runUntilIdle();
    EXPECT_EQ(handlerClicks, 2);
    EXPECT_EQ(logLines(noValidFocus), 1u);  // checkable now: on to the repositioning

    // With this application in front the monitor still reports the third click, but the handler
    // does not pass it on.
    platform::appkit::Application::shared().activate();
    simulated.postMouseDown({400, 660});
    loop.runUntilIdle();
    EXPECT_EQ(monitorClicks, 3);
    EXPECT_EQ(handlerClicks, 2);

    // Off every screen: not published at all.
    simulated.activate(whatsApp);
    // No screen contains x = -100. The handler logs that and returns without publishing, so the
    // count stays at 2.
    simulated.postMouseDown({-100, 660});
    loop.runUntilIdle();
    EXPECT_EQ(handlerClicks, 2);
    EXPECT_EQ(logLines("> no screen (something is very wrong!)"), 1u);
}

TEST_F(UserEventHandlerTest, AClickThatFindsNoFocusedElementUpdatesTheActiveApplication) {
    const ProcessId notes = loadFile("notes.json");
    activate(notes);
    // The application stays active but has no focused element, which sends the next click down the
    // forced update.
    simulated.clearFocus(notes);
    simulated.postMouseDown({400, 300});
    loop.runUntilIdle();
    EXPECT_EQ(logLines("> lost focus > force updating app"), 1u);
    loop.advance(600ms);  // the forced update waited for a focused element, then took the frontmost application
    // The focus itself exists and names the application; just its element is empty.
    ASSERT_TRUE(accessibility.focus.get());
    EXPECT_FALSE(accessibility.focus.get()->element);

    // A click in a blocked application goes no further.
    SettingsStore::shared().setBlockedAppInfos(std::vector<AppInfo>{AppInfo("com.apple.Notes")});
    simulated.postMouseDown({400, 300});
    loop.runUntilIdle();
    // The count is still 1, so the block stops the click before the forced update. It was
    // published first, hence two handler clicks.
    EXPECT_EQ(logLines("> lost focus > force updating app"), 1u);
    EXPECT_EQ(handlerClicks, 2);
}

TEST_F(UserEventHandlerTest, MovesAreRepublishedAndClickSideEffectsReachTheAccessibilityMonitor) {
    const ProcessId whatsApp = loadFile("whatsapp.json");
    activate(whatsApp);
    simulated.postMouseMoved({400, 660});
    // The monitor holds a move back for 100 ms in case another follows, so 200 ms is enough to see
    // it delivered.
    loop.advance(200ms);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].screen);

    // Called directly, with no click posted, so the one text change can come from nothing else.
    handler.handleClickSideEffects(accessibility.focus.get()->app);
    EXPECT_EQ(textChanges, 1);  // WhatsApp does not announce what a click changed

    // Shortcuts and arrows ask the checker: a paste in WhatsApp is a text
    // change only while the checker can check it.
    Checker::shared().setCheckingPaused(true, std::nullopt);
    simulated.postKeyDown(9, platform::appkit::ModifierFlags::command, "v");
    simulated.postKeyDown(123);
    loop.runUntilIdle();
    EXPECT_EQ(textChanges, 1);
    Checker::shared().setCheckingPaused(false, std::nullopt);
    simulated.postKeyDown(9, platform::appkit::ModifierFlags::command, "v");
    loop.runUntilIdle();
    EXPECT_EQ(textChanges, 2);
}

TEST_F(UserEventHandlerTest, SwitchingApplicationsOrLosingThePermissionClosesTheCard) {
    const ProcessId whatsApp = loadFile("whatsapp.json");
    const ProcessId notes = loadFile("notes.json");
    activate(whatsApp);
    auto& cards = ProposalCardController::shared();
    // Shows a card through the shared controller without any event. A failed ASSERT leaves just
    // this lambda, not the test that calls it.
    const auto openCard = [&] {
        CorrectionProposal proposal;
        proposal.id = "card";
        proposal.bounds = {{100, 100, 40, 16}};
        cards.showCorrectionCard(proposal);
        ASSERT_TRUE(cards.window.isVisible());
    };

    openCard();
    activate(notes);
    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_TRUE(cards.cardState.activeProposal->isNone());

    // The switch above closed the card, so it has to be opened again for the permission case to
    // show anything.
    openCard();
    accessibility.axPermissions = false;
    loop.runUntilIdle();
    EXPECT_FALSE(cards.window.isVisible());
    EXPECT_TRUE(cards.cardState.activeProposal->isNone());
}

TEST(UserEventHandlerLifetime, AHandlerThatGoesLeavesTheMonitorsWorking) {
    // There is no fixture here, so the test brings its own loop, declared first so that it
    // outlives the monitors.
    platform::runtime::TestLoop loop;
    UserEventMonitor events;
    AXMonitor accessibility(events);
    {
        UserEventHandler handler(accessibility);
        events.setDelegate(&handler);
    }
    // The handler's end must also clear the monitor's delegate pointer. The focus and permission
    // changes that follow would otherwise reach a destroyed object.
    EXPECT_EQ(events.delegate(), nullptr);
    accessibility.clearFocus();
    accessibility.axPermissions = false;
    loop.runUntilIdle();
}

}  // namespace
}  // namespace Scribora::testing
