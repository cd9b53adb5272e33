/*
 * Matches are handed straight to the shared checker, without an engine, and recalculatePositions
 * places them in the parsed tree of the fixture's two text areas. The tests then look at which are
 * shown, paywalled or counted, and at what the open card does. Offsets run through both texts as
 * one: the first area covers 0..45, the second 45..60. Since the checker, card and settings are
 * shared objects, each test's changes have to be undone after it.
 */
#include "Scribora/checking/Checker.hpp"

#include "CheckedTextFixture.hpp"
#include "EngineTestSupport.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"

namespace Scribora::testing {
namespace {

using Card = ProposalCardState::ActiveProposal;

// No kind is set, so the match counts as grammar until a test sets a flag or issue type. The
// phrase need not agree with the text at the offsets, since placement goes by `start` and
// `length`.
MXCore::TextError match(std::string id, long long start, long long length) {
    MXCore::TextError error;
    error.id = std::move(id);
    error.start = start;
    error.length = length;
    error.end = start + length;
    error.originalPhrase = "x";
    return error;
}

// The checker's last errors placed in the checked areas of the fixture.
class CheckerResultsTest : public CheckedTextTest {
protected:
    // The tree has to exist before any match is placed, as positions are worked out against it.
    CheckerResultsTest() { check(); }
    ~CheckerResultsTest() override {
        Checker::shared().clearProposals();
        // The status is set by hand in one test and would otherwise carry over into the next
        // through the shared checker.
        Checker::shared().status = Checker::Status::blocked();
    }
    std::vector<std::string> ids(const std::vector<CorrectionProposal>& proposals) const {
        std::vector<std::string> out;
        for (const auto& proposal : proposals) out.push_back(proposal.id);
        return out;
    }
    void place(std::vector<MXCore::TextError> errors) {
        // recalculatePositions takes no errors as an argument; it works from the ones stored here,
        // so they must be set first.
        Checker::shared().coreProposals = std::move(errors);
        Checker::shared().recalculatePositions(std::nullopt);
    }
    SettingsScope settings;
};

TEST_F(CheckerResultsTest, PremiumRulesArePaywalledAndRecommendationsShownOnlyWhenSwitchedOn) {
    auto premium = match("premium", 0, 5);
    premium.rule.isPremium = true;
    auto recommendation = match("recommendation", 6, 3);
    recommendation.rule.issueType = "RECOMMENDATION";
    auto style = match("style", 11, 4);
    style.isStyleError = true;
    // Offset 400 lies past the end of both texts at 60, so the match maps to no element text and
    // appears in neither list in any case.
    auto offScreen = match("unplaced", 400, 2);
    // Switched off, a premium recommendation is not even counted as paywalled.
    auto premiumRecommendation = match("premium-recommendation", 16, 8);
    premiumRecommendation.rule.isPremium = true;
    premiumRecommendation.rule.issueType = "RECOMMENDATION";
    const std::vector<MXCore::TextError> errors = {premium, recommendation, style, offScreen, premiumRecommendation};

    struct Case {
        bool premiumAccount, recommendations;
        std::vector<std::string> shown, paywalled;
    };
    // Rows without a premium account come first: the loop signs in for premium rows and never
    // signs out again. The two switches act separately, as the account decides between shown and
    // paywalled, and the setting whether recommendations take part at all.
    const Case cases[] = {
        {false, false, {"style"}, {"premium"}},
        {false, true, {"recommendation", "style"}, {"premium", "premium-recommendation"}},
        {true, false, {"premium", "style"}, {}},
        {true, true, {"premium", "recommendation", "style", "premium-recommendation"}, {}},
    };
    for (const Case& c : cases) {
        if (c.premiumAccount) SettingsScope::signIn("ada@example.com", "token", true);
        // Account and setting are in place before the errors are placed, because the split into
        // the two lists is made then.
        SettingsStore::shared().setShowPremiumRecommendations(c.recommendations);
        place(errors);
        EXPECT_EQ(ids(Checker::shared().correctionProposals.get()), c.shown) << c.premiumAccount << c.recommendations;
        EXPECT_EQ(ids(Checker::shared().paywalledProposals.get()), c.paywalled) << c.premiumAccount;
    }
}

TEST_F(CheckerResultsTest, CountsInsideASentenceOnlyWhileProposalsAreShown) {
    auto premium = match("premium", 0, 5);
    premium.rule.isPremium = true;
    auto style = match("style", 6, 3);
    style.isStyleError = true;
    auto grammar = match("grammar", 11, 4);
    place({premium, style, grammar});
    // Covers the premium match at 0..5 and the style match at 6..9, but not the grammar match at
    // 11..15.
    const SentenceRange firstSentence({0, 10});

    // All three matches are already placed, yet both counts are zero because the status does not
    // show proposals.
    EXPECT_EQ(Checker::shared().proposalCounts(firstSentence),
              std::make_pair(Checker::ProposalCounts{}, Checker::ProposalCounts{}));
    Checker::shared().status = Checker::Status::proposals({1, 0, 1, 0, 0}, {0, 0, 1, 0, 0});
    // The pair holds shown counts, then paywalled ones. Style is the first number and grammar the
    // third; the premium match has no kind set, so it is the paywalled grammar one.
    EXPECT_EQ(Checker::shared().proposalCounts(firstSentence),
              std::make_pair(Checker::ProposalCounts{1, 0, 0, 0, 0}, Checker::ProposalCounts{0, 0, 1, 0, 0}));
    // The wider range takes in the match at 11 too, which raises the third number to 1.
    EXPECT_EQ(Checker::shared().proposalCounts(SentenceRange({0, 46})).first, (Checker::ProposalCounts{1, 0, 1, 0, 0}));
}

TEST_F(CheckerResultsTest, TheOpenCardFollowsItsProposalOrSentenceAndClosesWhenItIsGone) {
    place({match("m1", 6, 3), match("m2", 11, 4)});
    auto& card = ProposalCardState::shared();
    auto& checker = Checker::shared();
    // The two sentences of the first area, 0..10 and 11..45, leaving out the space between them.
    checker.sentenceRanges = {SentenceRange::make({0, 10}), SentenceRange::make({11, 34})};

    // A moved proposal: the card shows its fresh rectangles.
    card.setActiveCorrection(checker.correctionProposals->front());
    scrollBy(40);
    checker.recalculatePositions(std::nullopt);
    ASSERT_TRUE(card.activeProposal->correctionProposal());
    EXPECT_EQ(card.activeProposal->correctionProposal()->bounds, checker.correctionProposals->front().bounds);
    // The area's top was at 100 and the match is on its first line, so moving down by 40 puts it
    // at 140.
    EXPECT_EQ(card.activeProposal->correctionProposal()->bounds.front().minY(), 140);

    // A sentence that moved is re-set to a fresh object of its range, with fresh rectangles.
    card.setActiveParaphrasing(checker.sentenceRanges->back());
    // The old object is held on to, so the comparison below can tell a fresh object from the same
    // one updated in place.
    const auto before = checker.sentenceRanges->back();
    const double topBefore = before->bounds().front().minY();
    // scrollBy counts from the window's original place, not from the last scroll: after 40, a call
    // with 80 moves it by only 40 more, hence the 40 expected below.
    scrollBy(80);
    checker.recalculatePositions(std::nullopt);
    ASSERT_TRUE(card.activeProposal->paraphrasingSentenceRange());
    EXPECT_NE(*card.activeProposal->paraphrasingSentenceRange(), before);
    EXPECT_EQ(*card.activeProposal->paraphrasingSentenceRange(), checker.sentenceRanges->back());
    EXPECT_EQ((*card.activeProposal->paraphrasingSentenceRange())->bounds().front().minY(), topBefore + 40);

    // A gone proposal and a gone sentence close the card.
    card.setActiveCorrection(checker.correctionProposals->front());
    // Called directly with one list emptied and the other kept, so only the missing proposal can
    // be what closes the card; the sentence case below does the reverse.
    checker.updateActiveItem({}, checker.sentenceRanges.get(), std::nullopt);
    EXPECT_TRUE(card.activeProposal->isNone());
    card.setActiveParaphrasing(checker.sentenceRanges->back());
    checker.updateActiveItem(checker.correctionProposals.get(), {}, std::nullopt);
    EXPECT_TRUE(card.activeProposal->isNone());

    // Clearing closes a card that shows a result; the tree stays.
    card.setActiveCorrection(checker.correctionProposals->front());
    checker.clearProposals();
    EXPECT_TRUE(card.activeProposal->isNone());
    EXPECT_TRUE(checker.parsedTree);
    EXPECT_TRUE(checker.correctionProposals->empty());
}

}  // namespace
}  // namespace Scribora::testing
