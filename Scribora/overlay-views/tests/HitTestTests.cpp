#include "Scribora/overlay-views/UnderlineHitTester.hpp"
#include "Scribora/overlay-views/tests/OverlayViewsTest.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using Outcome = UnderlineHitTester::Outcome;
using Kind = Outcome::Kind;
using ui::Point;

TEST(CardKeepOpenZone, HoldsThePointerAroundTheCardForBothAlignments) {
    // Platform coordinates, y upwards: the panel spans x 500..820 and y 300..500.
    const ui::Rect panel{500, 300, 320, 200};
    struct Case {
        const char* name;
        bool alignTop;
        Point pointer;
        bool keeps;
    };
    // Under the card (alignTop false) the zone spans y 292..448; at the top, 352..508.
    const Case cases[] = {
        {"left edge, inside", false, {492, 400}, true},      {"left edge, outside", false, {491.9, 400}, false},
        {"right edge, inside", false, {827.9, 400}, true},   {"right edge, outside", false, {828, 400}, false},
        {"bottom edge, inside", false, {600, 292}, true},    {"bottom edge, outside", false, {600, 291.9}, false},
        {"top edge, inside", false, {600, 447.9}, true},     {"top edge, outside", false, {600, 448}, false},
        {"top aligned, bottom inside", true, {600, 352}, true},
        {"top aligned, bottom outside", true, {600, 351.9}, false},
        {"top aligned, top inside", true, {600, 507.9}, true},
        {"top aligned, top outside", true, {600, 508}, false},
        {"top aligned, left outside", true, {491.9, 400}, false},
        {"top aligned, right inside", true, {827.9, 400}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cardKeepOpenZone(panel, c.alignTop).contains(c.pointer), c.keeps) << c.name;
        EXPECT_EQ(pointerKeepsCard(panel, false, c.alignTop, c.pointer), c.keeps) << c.name;
    }
    // A hovered card keeps wherever the pointer is; a hidden panel keeps nothing.
    EXPECT_TRUE(pointerKeepsCard(panel, true, false, {0, 0}));
    EXPECT_FALSE(pointerKeepsCard(std::nullopt, true, false, {600, 400}));
    EXPECT_FALSE(pointerKeepsCard(std::nullopt, false, true, {600, 400}));
}

class UnderlineHitTestTest : public OverlayViewsTest {
protected:
    UnderlineHitTestTest() {
        Checker::shared().correctionProposals.set(
            {correction("an", RuleType::grammar, kAnRange), correction("speling", RuleType::spelling, kSpelingRange)});
        loop.runUntilIdle();
    }
    ~UnderlineHitTestTest() override { cards.closeCard(false); }

    // A global event at a top-left global point, as the event monitor passes it on.
    static platform::appkit::Event eventAt(Point topDown) {
        platform::appkit::Event event;
        event.type = platform::appkit::EventType::mouseMoved;
        event.locationInWindow = {topDown.x, 900 - topDown.y};
        return event;
    }

    // The correction whose card the panel shows, "" while none is shown.
    std::string shownCard() const {
        const auto* shown = cardState.activeProposal->correctionProposal();
        return shown && cards.window.isVisible() ? shown->id : "";
    }
    // The middle of the open panel, top-down.
    Point insidePanel() const {
        const auto frame = cards.window.frame();
        return {frame.midX(), 900 - frame.midY()};
    }

    static constexpr Point kFarAway{1300, 850};
    ProposalCardController& cards = ProposalCardController::shared();
    UnderlineHitTester tester{underlines, geometry, handler, cardState, accessibility};
};

TEST_F(UnderlineHitTestTest, TheCorrectionUnderThePointerOpensItsCardAndAnywhereElseCloses) {
    const Point overAn = cells(0, 8, 2).center();
    const Point overSpeling{cells(8, 10, 7).maxX() - 0.5, cells(8, 10, 7).maxY() - 0.5};
    EXPECT_EQ(tester.handle(eventAt(overSpeling), kPrimary, false).correction->id, "speling");
    EXPECT_EQ(shownCard(), "speling");

    // While the pointer is on the open card or the card is hovered, the card stays.
    EXPECT_EQ(tester.handle(eventAt(insidePanel()), kPrimary, true).kind, Kind::keepCard);
    cardState.isCardHovered = true;
    EXPECT_EQ(tester.handle(eventAt(overAn), kPrimary, false).kind, Kind::keepCard);
    EXPECT_EQ(shownCard(), "speling");
    cardState.isCardHovered = false;

    EXPECT_EQ(tester.handle(eventAt(overAn), kPrimary, false).correction->id, "an");
    EXPECT_EQ(shownCard(), "an");
    EXPECT_EQ(tester.handle(eventAt(kFarAway), kPrimary, false), (Outcome{Kind::closeCard, std::nullopt}));
    EXPECT_EQ(shownCard(), "");
    EXPECT_FALSE(cards.window.isVisible());

    // A hidden panel keeps nothing open, hovered or not.
    cardState.isCardHovered = true;
    EXPECT_EQ(tester.handle(eventAt(overAn), kPrimary, false).correction->id, "an");
    EXPECT_EQ(shownCard(), "an");
}

TEST_F(UnderlineHitTestTest, DebouncedMovesAndClicksOfTheInputStreamReachTheHitTest) {
    std::vector<std::string> shown;
    auto recording = cardState.activeProposal.publisher().dropFirst().sink([&](const auto& active) {
        const auto* correction = active.correctionProposal();
        shown.push_back(correction ? correction->id : "none");
    });
    const Point overAn = cells(0, 9, 1).center();
    simulated.postMouseMoved({overAn.x - 30, overAn.y});
    simulated.postMouseMoved(global(overAn));
    loop.advance(std::chrono::milliseconds(150));  // one move: the last of the burst
    simulated.postMouseMoved(global(kFarAway));
    loop.advance(std::chrono::milliseconds(150));
    simulated.postMouseDown(global(cells(8, 12, 1).center()));
    simulated.postMouseUp(global(cells(8, 12, 1).center()));
    loop.advance(std::chrono::milliseconds(150));
    // The click's card comes after the move's close.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3), ElementsAre("an", "none", "speling"));
}

TEST_F(UnderlineHitTestTest, AClickAlsoRunsTheClickSideEffectsInTheFocusedApplication) {
    // Slack announces no edit after a click: the side effects report one.
    const auto slack = loadFile("slack.json");
    simulated.activate(slack);
    loop.advance(std::chrono::milliseconds(700));
    ASSERT_TRUE(accessibility.focus.get());
    ASSERT_EQ(accessibility.focus.get()->app.appInfo.bundleID, "com.tinyspeck.slackmacgap");
    int textChanges = 0;
    auto subscription = accessibility.textChanged.sink([&](const auto&) { ++textChanges; });
    tester.handle(eventAt({400, 300}), kPrimary, false);
    EXPECT_EQ(textChanges, 0);
    tester.handle(eventAt({400, 300}), kPrimary, true);
    EXPECT_EQ(textChanges, 1);
}

}  // namespace
}  // namespace Scribora::testing
