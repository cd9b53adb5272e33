// The AI cursor's content on the virtual clock: when it shows, its short
// promotion after a new selection, hovering, and the click that opens the
// toolbox.

#include "AICursorFixture.hpp"

#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "platform/appkit/Event.hpp"

namespace Scribora::testing {
namespace ai_cursor_content_tests {

using namespace std::chrono_literals;
using platform::appkit::Event;

class AICursorContentTest : public AICursorTest {
protected:
    // The cursor must already have a provider, as front() on an empty list is undefined.
    AICursorContentProvider& provider() { return *cursor->providers().front(); }
    // Selects, then runs frame by frame until the cursor shows: the promotion starts there.
    void selectAndShow(std::int64_t location, std::int64_t length) {
        simulated.setSelectedRange(node("editor"), {location, length});
        // Stops at the first frame that shows the cursor, so that the tests' later advances count
        // from about the promotion's start. The assertion below leaves only this helper on
        // failure; the calling test goes on.
        for (int frame = 0; frame < 30 && !provider().isVisible(); ++frame) frames();
        ASSERT_TRUE(provider().isVisible());
    }
    void openCard() {
        ProposalCardState::shared().showCoreToolsMenu(Checker::shared().sentenceRanges.get());
        loop.runUntilIdle();
    }
    void closeCard() {
        ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::none();
        loop.runUntilIdle();
    }
};

TEST_F(AICursorContentTest, AnOpenCardHidesTheCursorUntilTheFrameAfterItCloses) {
    selectAndShow(4, 5);
    frames(2);
    ASSERT_TRUE(isShown());
    openCard();
    frames(2);
    EXPECT_FALSE(isShown());
    EXPECT_FALSE(provider().isVisible());
    closeCard();
    // Closing the card does not bring the cursor back by itself: it is still hidden once the loop
    // has drained, and only the following frames show it.
    EXPECT_FALSE(provider().isVisible());
    frames(2);
    EXPECT_TRUE(isShown());
}

TEST_F(AICursorContentTest, ANewSelectionExpandsTheCursorForOneAndAHalfSecondsAfterEightTenths) {
    selectAndShow(4, 5);
    // The selection monitor re-publishes the same range ten times a second: nothing restarts.
    loop.advance(790ms);
    EXPECT_FALSE(provider().isExpanded());
    // The steps bracket both deadlines. 790 ms is short of the 800 ms wait and 810 is past it;
    // 2290 ms is short of the end at 800 + 1500 = 2300, and 2310 is past it.
    loop.advance(20ms);
    EXPECT_TRUE(provider().isExpanded());
    loop.advance(1480ms);
    EXPECT_TRUE(provider().isExpanded());
    loop.advance(20ms);
    EXPECT_FALSE(provider().isExpanded());
    EXPECT_EQ(logLines("promo task COLLAPSED"), 1u);
    // Long enough for a second promotion to expand, so the single "PROMO: Showing" line proves
    // that the re-published range started none.
    loop.advance(3s);
    EXPECT_FALSE(provider().isExpanded());
    EXPECT_EQ(logLines("PROMO: Showing"), 1u);
}

TEST_F(AICursorContentTest, AButtonHeldWhenTheDelayEndsSuppressesThePromotionUntilTheSelectionChanges) {
    selectAndShow(4, 5);
    // Pressed during the 800 ms wait and still down when it ends. The promotion then gives up
    // instead of waiting for the release, which is why the two seconds after the mouse-up bring
    // nothing.
    Event::setPressedMouseButtons(1);
    loop.advance(900ms);
    EXPECT_FALSE(provider().isExpanded());
    EXPECT_EQ(logLines("promo task exit, is canceled or mouse buttons pressed"), 1u);
    Event::setPressedMouseButtons(0);
    UserEventMonitor::shared().mouseUpEvents.send({});
    loop.advance(2s);
    EXPECT_FALSE(provider().isExpanded()) << "still suppressed";
    simulated.setSelectedRange(node("editor"), {4, 8});
    // The 300 ms beyond the delay leave time for the new range to be noticed, and the total is
    // still well before the collapse.
    loop.advance(1100ms);
    EXPECT_TRUE(provider().isExpanded());
}

TEST_F(AICursorContentTest, ACommandKeyWhileExpandedCollapsesAtOnce) {
    selectAndShow(4, 5);
    loop.advance(1s);
    ASSERT_TRUE(provider().isExpanded());
    // One second in, the promotion has been open for about 200 ms of its 1500, so the collapse can
    // only come from the key.
    UserEventMonitor::shared().commandKeyPressedEvents.send({});
    loop.runUntilIdle();
    EXPECT_FALSE(provider().isExpanded());
    EXPECT_EQ(logLines("promo task cancelled"), 1u);
    loop.advance(3s);
    EXPECT_FALSE(provider().isExpanded());
    // A cancelled promotion must not also reach its ordinary end, which would have logged this
    // line within the three seconds.
    EXPECT_EQ(logLines("promo task COLLAPSED"), 0u);
}

TEST_F(AICursorContentTest, ACardOpeningWhileWaitingStopsThePromotionAndItsClosingStartsANewOne) {
    selectAndShow(4, 5);
    loop.advance(300ms);
    openCard();
    // The wait had 500 ms left when the card opened. No EXPANDED line after two seconds means that
    // the promotion itself stopped and was not merely hidden.
    loop.advance(2s);
    EXPECT_FALSE(provider().isExpanded());
    EXPECT_EQ(logLines("promo task EXPANDED"), 0u);
    closeCard();
    for (int frame = 0; frame < 5 && !provider().isVisible(); ++frame) frames();
    ASSERT_TRUE(provider().isVisible());
    // Enough for a whole new 800 ms wait counted from the reappearance.
    loop.advance(850ms);
    EXPECT_TRUE(provider().isExpanded());
}

TEST_F(AICursorContentTest, HoverExpandsUnlessAButtonIsHeldAndOutlastsThePromotion) {
    selectAndShow(4, 5);
    UserEventMonitor::shared().commandShortcutEvents.send({});  // no promotion in the way
    loop.runUntilIdle();
    Event::setPressedMouseButtons(1);
    // Hovering is recorded even with a button down, but it does not expand the cursor. After the
    // release the pointer leaves and enters again, and that new entry expands it.
    provider().setHovered(true);
    EXPECT_TRUE(provider().isHovered());
    EXPECT_FALSE(provider().isExpanded());
    Event::setPressedMouseButtons(0);
    provider().setHovered(false);
    provider().setHovered(true);
    EXPECT_TRUE(provider().isExpanded());
    provider().setHovered(false);
    EXPECT_FALSE(provider().isExpanded());

    // Hovered during a promotion: its collapse leaves the cursor open until the pointer leaves.
    selectAndShow(4, 9);
    loop.advance(1s);
    ASSERT_TRUE(provider().isExpanded());
    provider().setHovered(true);
    // Three seconds after the selection the promotion is past its end at 2.3, so its collapse is
    // logged while the hover alone keeps the cursor open.
    loop.advance(2s);
    EXPECT_EQ(logLines("promo task COLLAPSED"), 1u);
    EXPECT_TRUE(provider().isExpanded());
    provider().setHovered(false);
    EXPECT_FALSE(provider().isExpanded());
}

TEST_F(AICursorContentTest, AClickOpensTheToolboxOnlyWithASelection) {
    selectAndShow(4, 5);
    frames(2);
    // Clears only the monitor's published range. The editor keeps its selection, which poll()
    // publishes again below.
    selection.range = std::nullopt;
    provider().triggerToolbox();
    loop.runUntilIdle();
    EXPECT_EQ(logLines("> no selection"), 1u);
    EXPECT_TRUE(eventsNamed(TrackerEvent::ai_cursor_interaction).size() == 1u) << "only the shown event";

    selection.poll();
    provider().triggerToolbox();
    loop.advance(1s);
    loop.runUntilIdle();
    const auto events = eventsNamed(TrackerEvent::ai_cursor_interaction);
    // The first event is the appearance from the start of the test, the second the click.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, TrackerEventType::user);
    EXPECT_EQ(events[1].properties->at("action"), "open-toolbox");
    EXPECT_EQ(events[1].properties->at("actionSource"), "clicked-ai-cursor");
    EXPECT_EQ(events[1].properties->at("submissionId"), AICursor::submissionId().uuidString());
    EXPECT_NE(ProposalCardState::shared().activeProposal->coreToolsMenuSentenceRanges(), nullptr);
    frames(2);
    EXPECT_FALSE(isShown()) << "the open toolbox hides the cursor";
}

}  // namespace ai_cursor_content_tests
}  // namespace Scribora::testing
