#include "Scribora/proposal-cards/ProposalCardState.hpp"

#include "Scribora/checking/tests/CheckedTextFixture.hpp"

#include <gtest/gtest.h>

namespace Scribora {
namespace {

using ActiveProposal = ProposalCardState::ActiveProposal;
using Rect = platform::accessibility::Rect;

class ProposalCardStateTest : public testing::CheckedTextTest {
protected:
    ProposalCardStateTest() {
        check();
        correction.id = "E1";
        correction.text = "Short";
        correction.bounds = {Rect(100, 100, 40, 16)};
        moved = correction;
        moved.bounds = {Rect(100, 140, 40, 16)};
        // Two objects of the first sentence read where it is now, one after it moved.
        for (const auto& sentence : {here, sameHere}) sentence->bounds();
        scrollBy(40);
        movedAway->bounds();
    }

    ProposalCardState& state = ProposalCardState::shared();
    CorrectionProposal correction;
    CorrectionProposal moved;
    SentenceRangeRef here = SentenceRange::make({0, 10});
    SentenceRangeRef sameHere = SentenceRange::make({0, 10});
    SentenceRangeRef movedAway = SentenceRange::make({0, 10});
    SentenceRangeRef other = SentenceRange::make({11, 34});
};

TEST_F(ProposalCardStateTest, SettersPublishOnlyWhatIsNotShownYet) {
    const auto correctionCard = ActiveProposal::correction(correction);
    const auto paraphrasingCard = ActiveProposal::paraphrasing(here);
    const auto oneSentenceMenu = ActiveProposal::coreToolsMenu({here});
    const auto emptyMenu = ActiveProposal::coreToolsMenu({});
    const auto noCard = ActiveProposal::none();
    struct Case {
        const char* name;
        const ActiveProposal& current;
        std::function<void()> set;
        bool publishes;
    };
    const auto setCorrection = [this](const CorrectionProposal& p) { return [this, p] { state.setActiveCorrection(p); }; };
    const auto setParaphrasing = [this](SentenceRangeRef s) { return [this, s] { state.setActiveParaphrasing(s); }; };
    const auto showMenu = [this](std::vector<SentenceRangeRef> l) { return [this, l] { state.showCoreToolsMenu(l); }; };
    const Case cases[] = {
        {"the shown correction", correctionCard, setCorrection(correction), false},
        {"the shown correction moved", correctionCard, setCorrection(moved), true},
        {"a correction over a paraphrasing card", paraphrasingCard, setCorrection(correction), true},
        {"a correction over no card", noCard, setCorrection(correction), true},

        {"the paraphrased sentence at the same place", paraphrasingCard, setParaphrasing(sameHere), false},
        {"the paraphrased sentence moved", paraphrasingCard, setParaphrasing(movedAway), true},
        {"another sentence", paraphrasingCard, setParaphrasing(other), true},
        {"the menu's one sentence at the same place", oneSentenceMenu, setParaphrasing(sameHere), false},
        {"the menu's one sentence moved", oneSentenceMenu, setParaphrasing(movedAway), true},
        {"any sentence over an empty menu", emptyMenu, setParaphrasing(other), false},
        {"a sentence over a correction", correctionCard, setParaphrasing(sameHere), true},
        {"a sentence over no card", noCard, setParaphrasing(sameHere), true},

        {"the menu's ranges moved", oneSentenceMenu, showMenu({movedAway}), false},
        {"more ranges than the menu's", oneSentenceMenu, showMenu({here, other}), true},
        {"an empty menu over a one-sentence menu", oneSentenceMenu, showMenu({}), true},
        {"an empty menu over an empty menu", emptyMenu, showMenu({}), false},
        {"an empty menu over a paraphrasing card", paraphrasingCard, showMenu({}), false},
        {"the paraphrased sentence at the same place", paraphrasingCard, showMenu({sameHere}), false},
        {"the paraphrased sentence moved", paraphrasingCard, showMenu({movedAway}), true},
        {"a menu over a correction", correctionCard, showMenu({sameHere}), true},
        {"a menu over no card", noCard, showMenu({sameHere}), true},
    };
    for (const auto& c : cases) {
        state.activeProposal = c.current;
        int publications = 0;
        bool storedWasOld = true;
        auto subscription = state.activeProposal.publisher().dropFirst().sink([&](const ActiveProposal&) {
            ++publications;
            storedWasOld = storedWasOld && state.activeProposal->description() == c.current.description();
        });
        c.set();
        EXPECT_EQ(publications, c.publishes ? 1 : 0) << c.name;
        EXPECT_TRUE(storedWasOld) << c.name << ": a subscriber sees the old value while the new one is delivered";
        if (!c.publishes) {
            EXPECT_EQ(state.activeProposal->description(), c.current.description()) << c.name;
        }
    }
}

TEST_F(ProposalCardStateTest, DirectAssignmentsAlwaysPublish) {
    int publications = 0;
    auto subscription = state.activeProposal.publisher().dropFirst().sink([&](const ActiveProposal&) { ++publications; });
    state.activeProposal = ActiveProposal::none();
    state.activeProposal = ActiveProposal::none();
    state.activeProposal = ActiveProposal::mailSmartReply();
    EXPECT_EQ(publications, 3);
    EXPECT_TRUE(state.alignTop.get());
    EXPECT_FALSE(state.isCardHovered);
}

TEST_F(ProposalCardStateTest, CombinedSentenceRangeIsANewRangeOverEverySentence) {
    const auto combined = ActiveProposal::coreToolsMenu({SentenceRange::make({30, 8}), SentenceRange::make({10, 5})})
                              .combinedSentenceRange();
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->range, (ContentParser::NSRange{10, 28}));
    EXPECT_FALSE(combined->cachedBounds());

    const auto ofParaphrasing = ActiveProposal::paraphrasing(here).combinedSentenceRange();
    ASSERT_TRUE(ofParaphrasing);
    EXPECT_NE(ofParaphrasing, here);
    EXPECT_EQ(*ofParaphrasing, *here);
    EXPECT_FALSE(ofParaphrasing->cachedBounds()) << "its rectangles are its own, read when asked";

    for (const auto& value : {ActiveProposal::coreToolsMenu({}), ActiveProposal::correction(correction),
                              ActiveProposal::none(), ActiveProposal::mailSmartReply()}) {
        EXPECT_FALSE(value.combinedSentenceRange()) << value.description();
    }
}

TEST_F(ProposalCardStateTest, EqualityIgnoresRectanglesOfSentencesButNotOfCorrections) {
    EXPECT_EQ(ActiveProposal::paraphrasing(here), ActiveProposal::paraphrasing(movedAway));
    EXPECT_EQ(ActiveProposal::coreToolsMenu({here, other}), ActiveProposal::coreToolsMenu({movedAway, other}));
    EXPECT_NE(ActiveProposal::coreToolsMenu({here}), ActiveProposal::coreToolsMenu({here, other}));
    EXPECT_NE(ActiveProposal::coreToolsMenu({here, other}), ActiveProposal::coreToolsMenu({other, here}));
    EXPECT_NE(ActiveProposal::paraphrasing(here), ActiveProposal::coreToolsMenu({here}));
    EXPECT_EQ(ActiveProposal::correction(correction), ActiveProposal::correction(correction));
    EXPECT_NE(ActiveProposal::correction(correction), ActiveProposal::correction(moved));
    EXPECT_EQ(ActiveProposal::none(), ActiveProposal::none());
    EXPECT_NE(ActiveProposal::none(), ActiveProposal::mailSmartReply());
}

TEST_F(ProposalCardStateTest, Descriptions) {
    EXPECT_EQ(ActiveProposal::coreToolsMenu({here}).description(), "Core Tools Menu");
    EXPECT_EQ(ActiveProposal::correction(correction).description(), "Correction Proposal: " + correction.description());
    EXPECT_EQ(ActiveProposal::paraphrasing(other).description(), "Paraphrasing Sentence Range: Text range: 11 <-> 45");
    EXPECT_EQ(ActiveProposal::none().description(), "None");
    EXPECT_EQ(ActiveProposal::mailSmartReply().description(), "Mail Smart Reply");
}

}  // namespace
}  // namespace Scribora
