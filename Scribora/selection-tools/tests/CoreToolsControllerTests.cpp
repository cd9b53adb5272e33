// The toolbox asked for the user's selection in the checked editor: which
// sentences it opens on, where the card goes, and what it does when there is
// nothing to show.

#include "ToolCardFixture.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/CoreToolsController.hpp"
#include "platform/appkit/Screen.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace Scribora::testing {
namespace core_tools_controller_tests {

using ::testing::ElementsAreArray;
using NSRange = ContentParser::NSRange;

// Sentences at 0..27, 28..50 and 51..67.
constexpr const char16_t* kSentences = u"The first sentence is here. Second one follows it. A third one ends.";

class CoreToolsControllerTest : public ToolCardTest {
protected:
    CoreToolsControllerTest() { checkEditor(kSentences); }
    // The card controller is shared by the whole process, so a card left open would reach into the
    // next test. The loop is drained afterwards to let the closing finish while the fixture still
    // exists.
    ~CoreToolsControllerTest() override {
        ProposalCardController::shared().closeCard(false);
        loop.runUntilIdle();
    }

    void select(NSRange range) { simulated.setSelectedRange(node("editor"), {range.location, range.length}); }
    // Without a range the controller falls back on the editor's selection. The loop is moved on by
    // a second and drained before the check, so callers can read the card's state and window
    // straight away.
    void show(std::optional<NSRange> range = std::nullopt) {
        auto shown = CoreToolsController::shared().showCoreToolsMenu(range);
        loop.advance(1s);
        loop.runUntilIdle();
        EXPECT_TRUE(shown.isCompleted());
    }
    // The ranges of the sentences the toolbox shows; none when no toolbox is shown.
    static std::optional<std::vector<NSRange>> menuSentences() {
        // A null pointer means that some other proposal, or none, is active; that is kept apart
        // from a toolbox with an empty list.
        const auto* sentences = ProposalCardState::shared().activeProposal->coreToolsMenuSentenceRanges();
        if (!sentences) return std::nullopt;
        std::vector<NSRange> ranges;
        for (const auto& sentence : *sentences) ranges.push_back(sentence->range);
        return ranges;
    }
    // Counts over everything logged so far in the test, so a later expectation of 1 also says that
    // the calls since the first match added no line.
    std::size_t logLines(const std::string& containing) const {
        const auto messages = logs.messages();
        return static_cast<std::size_t>(std::count_if(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(containing) != std::string::npos;
        }));
    }
    static NSRange sentence(std::size_t index) { return Checker::shared().sentenceRanges->at(index)->range; }
};

TEST_F(CoreToolsControllerTest, TheSelectionOpensTheToolboxOnTheSentencesItTouches) {
    ASSERT_EQ(Checker::shared().sentenceRanges->size(), 3u);
    struct Case {
        const char* what;
        NSRange selection;
        std::size_t first, last;
    };
    // {35, 3} and the empty {40, 0} lie inside 28..50. {20, 15} covers 20..35, which cuts the end
    // of the first sentence and the start of the second, so both are wanted whole.
    const Case cases[] = {
        {"a word", {35, 3}, 1, 1},
        {"the caret", {40, 0}, 1, 1},
        {"across two", {20, 15}, 0, 1},
        {"all of it", {0, 67}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.selection);
        EXPECT_TRUE(CoreToolsController::areCoreToolsAvailable());
        show();
        std::vector<NSRange> expected;
        for (std::size_t i = c.first; i <= c.last; ++i) expected.push_back(sentence(i));
        EXPECT_THAT(menuSentences().value_or(std::vector<NSRange>{}), ElementsAreArray(expected));
        EXPECT_TRUE(ProposalCardController::shared().window.isVisible());
    }
    // A range given by the caller wins over the selection.
    show(sentence(2));
    // The last case left {0, 67} selected, which would give three sentences; getting one shows
    // that the argument was used.
    EXPECT_THAT(menuSentences().value_or(std::vector<NSRange>{}), ElementsAreArray({sentence(2)}));
}

TEST_F(CoreToolsControllerTest, TheWideCardHangsAtTheSelectedSentences) {
    select({35, 3});
    show();
    const auto& bounds = Checker::shared().sentenceRanges->at(1)->bounds();
    ASSERT_FALSE(bounds.empty()) << "the checked sentence is on screen";
    const auto frame = ProposalCardController::shared().window.frame();
    EXPECT_GT(frame.width, 0);
    // Beside the sentence's lines, not over them.
    const double top = bounds.front().minY(), bottom = bounds.back().maxY();
    // The window's frame is measured from the bottom of the screen and the sentence's bounds from
    // the top, so the card is flipped first: on a screen 900 high, a frame from y 500 to 700
    // becomes 200..400.
    const auto screen = platform::appkit::Screen::screens().front().frame;
    const double cardTop = screen.height - frame.maxY(), cardBottom = screen.height - frame.minY();
    EXPECT_TRUE(cardTop >= bottom || cardBottom <= top) << cardTop << ".." << cardBottom << " vs " << top << ".." << bottom;
}

TEST_F(CoreToolsControllerTest, NothingToShowClosesTheCardOrLeavesItClosed) {
    select({35, 3});
    show();
    ASSERT_TRUE(menuSentences());

    // A range away from every sentence closes the card.
    show(NSRange{200, 3});
    EXPECT_EQ(logLines("no sentence ranges found in selection {200, 3}"), 1u);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());

    // Without a selection (the focused element went away) nothing opens.
    auto focus = *AXMonitor::shared().focus.get();
    // Works on a copy of the focus and assigns it back whole, so that the element is the only part
    // that differs.
    focus.element = std::nullopt;
    AXMonitor::shared().focus = focus;
    show();
    EXPECT_EQ(logLines("🃏 showCoreToolsMenu(selectedRange:) > no selection"), 1u);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    // The one line is still that of the {200, 3} call above: the missing selection ended this call
    // before the search.
    EXPECT_EQ(logLines("no sentence ranges found"), 1u) << "no sentences were looked for";
}

}  // namespace core_tools_controller_tests
}  // namespace Scribora::testing
