/*
 * Checks which underlines and sentence highlights get drawn, and where. Two tests pass proposals,
 * a display, the editor rectangle, gesture flags and the active card straight to underlinesFor.
 * The others set shared observable state, run the main loop, then read the published list, so the
 * loop has to run between a change and its expectation.
 */
#include "Scribora/overlay-views/tests/OverlayViewsTest.hpp"

#include "ContentParser/ParserChoice.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ActiveProposal = ProposalCardState::ActiveProposal;
using Display = ScreenOverlay::FocusElementGeometry::DisplayGeometry;

// Keeps the drawing order, so comparisons also check order. With activeOnly it drops unmarked
// underlines, which lets one result be checked for both what is drawn and what is marked.
std::vector<std::string> ids(const std::vector<Underline>& drawn, bool activeOnly = false) {
    std::vector<std::string> result;
    for (const auto& underline : drawn) {
        if (!activeOnly || underline.isActive) result.push_back(underline.proposalID);
    }
    return result;
}

// Takes rectangles directly, for edge cases that are easier to state as coordinates than as text
// ranges.
CorrectionProposal at(const std::string& id, std::vector<platform::accessibility::Rect> bounds) {
    CorrectionProposal proposal;
    proposal.id = id;
    proposal.bounds = std::move(bounds);
    return proposal;
}

class UnderlinesGeometryTest : public OverlayViewsTest {};

TEST_F(UnderlinesGeometryTest, KeepsWhatTheEditorShowsWholeAndNothingDuringAGesture) {
    // The editor's scroll area is (150, 128, 600, 292) on the primary screen.
    const std::vector<CorrectionProposal> proposals = {
        correction("an", RuleType::grammar, kAnRange),
        correction("the-the", RuleType::grammar, kTheTheRange),
        correction("bellow", RuleType::spelling, kBellowRange),       // below the scroll area
        at("half-point-out", {{149.5, 200, 10, 16}}),                // rounding slack
        at("one-point-out", {{149, 200, 10, 16}}),
        at("second-line-out", {{200, 400, 40, 16}, {150, 416, 40, 16}}),  // one of two rects leaves
        at("no-rects", {}),
    };
    const auto primary = std::optional(Display::of(ScreenOverlay::ScreenInfo(kPrimary), 900));
    // The right edge is 750 and the bottom edge 420. A rectangle starting at x 149.5 is half a
    // point out and stays, one at 149 is dropped. The first line of "second-line-out" ends at y
    // 416 and fits, the second ends at 432, and that drops the whole proposal.
    const ui::Rect editor{150, 128, 600, 292};
    const auto none = ActiveProposal::none();
    const auto activeAn = ActiveProposal::correction(proposals[0]);
    const std::optional<Display> noDisplay;

    // Holds references to the display and the active card, so the locals they name must outlive
    // the table.
    struct Case {
        const char* name;
        const std::optional<Display>& display;
        bool scrolling, dragging;
        const ActiveProposal& active;
        std::vector<std::string> drawn, marked;
    };
    const Case cases[] = {
        {"at rest", primary, false, false, none, {"an", "the-the", "half-point-out"}, {}},
        {"active correction", primary, false, false, activeAn, {"an", "the-the", "half-point-out"}, {"an"}},
        {"no focused display", noDisplay, false, false, none, {}, {}},
        {"scrolling", primary, true, false, none, {}, {}},
        {"dragging a window", primary, false, true, activeAn, {}, {}},
    };
    for (const auto& c : cases) {
        const auto drawn = UnderlinesGeometry::underlinesFor({proposals, c.display, editor, c.scrolling, c.dragging, c.active});
        EXPECT_EQ(ids(drawn), c.drawn) << c.name;
        EXPECT_EQ(ids(drawn, true), c.marked) << c.name;
    }
}

TEST_F(UnderlinesGeometryTest, RectanglesAreInTheFocusedDisplaysOverlayCoordinates) {
    const std::vector<CorrectionProposal> proposals = {correction("an", RuleType::grammar, kAnRange)};
    // The right screen's top-left corner lies at (1440, -180) in global coordinates.
    const auto right = std::optional(Display::of(ScreenOverlay::ScreenInfo(kRight), 900));
    // The editor has to be in the same coordinates as the underlines it is compared with. Its
    // corner (150, 128) becomes (-1290, 308) here, and a negative x alone does not drop an
    // underline.
    const ui::Rect editor = right->conversion.convert(ui::Rect{150, 128, 600, 292});
    const auto none = ActiveProposal::none();
    const auto drawn = UnderlinesGeometry::underlinesFor({proposals, right, editor, false, false, none});
    // Stops the test before drawn[0] would read from an empty list.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_THAT(drawn[0].rects, ElementsAre(cells(0, 8, 2, -1440, 180)));
}

TEST_F(UnderlinesGeometryTest, FollowsItsSourcesOnTheMainLoopAndPublishesChangesOnly) {
    int published = 0;
    auto subscription = underlines.underlines.sink([&](const auto&) { ++published; });
    const auto an = correction("an", RuleType::grammar, kAnRange);
    Checker::shared().correctionProposals.set({an, correction("speling", RuleType::spelling, kSpelingRange)});
    EXPECT_THAT(underlines.underlines.get(), IsEmpty());  // not from inside the announcement
    loop.runUntilIdle();
    EXPECT_THAT(ids(underlines.underlines.get()), ElementsAre("an", "speling"));
    EXPECT_THAT(underlines.underlines.get()[1].rects, ElementsAre(cells(8, 10, 7)));

    handler.isScrolling.set(true);
    loop.runUntilIdle();
    EXPECT_THAT(underlines.underlines.get(), IsEmpty());
    handler.isScrolling.set(false);
    cardState.activeProposal.set(ActiveProposal::correction(an));
    loop.runUntilIdle();
    EXPECT_THAT(ids(underlines.underlines.get(), true), ElementsAre("an"));

    // A frame that finds the editor where it was publishes nothing new.
    const int before = published;
    loop.advance(kFrame);
    EXPECT_EQ(published, before);
}

class HighlightGeometryTest : public OverlayViewsTest {
protected:
    HighlightGeometryTest() {
        const auto parser = ContentParser::makeParser(ContentParser::ParserKind::general);
        Checker::shared().parsedTree =
            parser->parseTree(AXUIElement::forNode(body), "com.example.PlainEditor", {});
    }

    // Runs the loop before reading, so the result reflects the assignment just made.
    std::vector<SentenceHighlight> shown() {
        loop.runUntilIdle();
        return highlights.highlights.get();
    }
};

TEST_F(HighlightGeometryTest, TheOpenCardsSentencesAreHighlightedInsideTheEditor) {
    // "This is an test of the the checker." and "Here is a speling mistake in view."
    const auto first = SentenceRange::make({0, 35});
    const auto inView = SentenceRange::make({194, 34});
    const auto belowTheFold = SentenceRange::make({471, 40});

    cardState.activeProposal.set(ActiveProposal::paraphrasing(first));
    EXPECT_THAT(shown(), ElementsAre(SentenceHighlight{{0, 35}, {cells(0, 0, 35)}}));

    // A menu over two sentences highlights both; one the editor does not show is left out.
    cardState.activeProposal.set(ActiveProposal::coreToolsMenu({first, inView, belowTheFold}));
    EXPECT_THAT(shown(), ElementsAre(SentenceHighlight{{0, 35}, {cells(0, 0, 35)}},
                                     SentenceHighlight{{194, 34}, {cells(8, 0, 34)}}));

    // The card stays set during the drag, so both highlights must return afterwards without it
    // being opened again.
    handler.isDraggingWindow.set(true);
    EXPECT_THAT(shown(), IsEmpty());
    handler.isDraggingWindow.set(false);
    EXPECT_THAT(shown(), ::testing::SizeIs(2));

    // A correction card and no card highlight nothing.
    cardState.activeProposal.set(ActiveProposal::correction(correction("an", RuleType::grammar, kAnRange)));
    EXPECT_THAT(shown(), IsEmpty());
    // Brings a highlight back first, otherwise the list would already be empty and the check for
    // no card would prove nothing.
    cardState.activeProposal.set(ActiveProposal::paraphrasing(first));
    EXPECT_THAT(shown(), ::testing::SizeIs(1));
    cardState.activeProposal.set(ActiveProposal::none());
    EXPECT_THAT(shown(), IsEmpty());
}

}  // namespace
}  // namespace Scribora::testing
