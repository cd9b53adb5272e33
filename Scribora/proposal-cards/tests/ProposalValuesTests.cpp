#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"

#include "Scribora/checking/tests/CheckedTextFixture.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Scribora {
namespace {

using MXCore::CoreReplacementProposal;
using platform::foundation::Uuid;
using Rect = platform::accessibility::Rect;

class ProposalValuesTest : public testing::CheckedTextTest {
protected:
    CorrectionProposal proposal() const {
        CorrectionProposal p;
        p.id = "E1";
        p.ruleId = "THEIR_THERE";
        p.type = RuleType::grammar;
        p.text = "Their";
        p.replacements = {CoreReplacementProposal("There"), CoreReplacementProposal(std::nullopt),
                          CoreReplacementProposal("They're")};
        p.locationInElement = 3;
        p.absoluteElementLocation = 14;
        p.totalElementLength = 5;
        p.parsedRange = {14, 6};
        p.bounds = {Rect(10, 20.5, 30, 16), Rect(0, 36, 8.5, 16)};
        return p;
    }
};

TEST_F(ProposalValuesTest, CorrectionsAreEqualOnlyWithTheSameRectangles) {
    const CorrectionProposal shown = proposal();
    CorrectionProposal copy = shown;
    EXPECT_EQ(copy, shown);
    copy.bounds[0] = Rect(10, 40.5, 30, 16);  // the text scrolled
    EXPECT_NE(copy, shown);
    copy.bounds = shown.bounds;
    copy.replacements[0] = CoreReplacementProposal("There");  // a new replacement with the same value
    EXPECT_NE(copy, shown);
}

TEST_F(ProposalValuesTest, CorrectionDescriptions) {
    struct Case {
        const char* name;
        std::function<void(CorrectionProposal&)> change;
        std::string description;
    };
    const Case cases[] = {
        {"no text part and no engine error", [](CorrectionProposal&) {},
         "id: E1\nruleID: THEIR_THERE\ntype: grammar\ntext: Their\nreplacements: [\"There\", \"They're\"]"
         "\nelement: ⋔\nlocation: (elem: 3 abs: 14 core: -1\nlength: (elem: 5 parsed: 6"
         "\nbounds: [(10.0, 20.5, 30.0, 16.0), (0.0, 36.0, 8.5, 16.0)]"},
        {"a text part, an engine error, no rule, no bounds",
         [this](CorrectionProposal& p) {
             p.ruleId.reset();
             p.type = RuleType::spelling;
             p.replacements = {CoreReplacementProposal(std::nullopt)};
             p.textPart.emplace(element("first"), u"Their is", std::nullopt, 0, 11, "AXTextArea",
                                ContentParser::TextPartType::block, ContentParser::TextPartSeparators{});
             MXCore::TextError error;
             error.start = 14;
             p.coreProposal = error;
             p.bounds.clear();
         },
         "id: E1\nruleID: \ntype: spelling\ntext: Their\nreplacements: []"
         "\nelement: AXTextArea\nlocation: (elem: 3 abs: 14 core: 14\nlength: (elem: 5 parsed: 6\nbounds: []"},
    };
    for (const auto& c : cases) {
        CorrectionProposal p = proposal();
        c.change(p);
        EXPECT_EQ(p.description(), c.description) << c.name;
    }
}

TEST_F(ProposalValuesTest, ParaphrasesAreTheSameOfferWhateverTheirIdentifiers) {
    const auto fluent = *ParaphrasingMode::withID("paraphrase");
    const ParaphrasingProposal a{Uuid::random(), fluent, "They left early.", "They was leaving early.", Uuid::random()};
    const ParaphrasingProposal b{Uuid::random(), fluent, "They left early.", "They was leaving early.", std::nullopt};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<ParaphrasingProposal>()(a), std::hash<ParaphrasingProposal>()(b));
    EXPECT_EQ((std::unordered_set<ParaphrasingProposal>{a, b}.size()), 1u);

    ParaphrasingProposal formal = a;
    formal.mode = *ParaphrasingMode::withID("formality");
    ParaphrasingProposal otherText = a;
    otherText.text = "They were leaving early.";
    EXPECT_NE(formal, a);
    EXPECT_NE(otherText, a);
    EXPECT_EQ((std::unordered_set<ParaphrasingProposal>{a, formal, otherText}.size()), 3u);
}

TEST_F(ProposalValuesTest, SentenceRangesCompareByRangeAndDescribeTheirEnd) {
    EXPECT_EQ(SentenceRange({10, 15}).description(), "Text range: 10 <-> 25");
    EXPECT_EQ(SentenceRange({0, 0}).description(), "Text range: 0 <-> 0");

    check();
    const auto withRectangles = SentenceRange::make({0, 10});
    ASSERT_EQ(withRectangles->bounds().size(), 1u);
    const SentenceRange without({0, 10});
    EXPECT_FALSE(without.cachedBounds());
    EXPECT_EQ(*withRectangles, without);
    EXPECT_NE(*withRectangles, SentenceRange({0, 11}));
    EXPECT_NE(*withRectangles, SentenceRange({1, 10}));
}

TEST_F(ProposalValuesTest, BoundsAreComputedOncePerObjectAndKeptEvenWhenEmpty) {
    check();
    const auto sentence = SentenceRange::make({11, 34});
    simulated.resetRequestCount();
    const auto first = sentence->bounds();
    const auto oneComputation = simulated.requestCount();
    EXPECT_GT(oneComputation, 0u);
    EXPECT_EQ(first.size(), 2u);

    scrollBy(40);
    EXPECT_EQ(sentence->bounds(), first) << "kept from the first read";
    EXPECT_EQ(simulated.requestCount(), oneComputation);
    // A fresh object of the same sentence sees where it is now.
    const auto fresh = SentenceRange::make({11, 34});
    EXPECT_EQ(fresh->bounds()[0].minY(), first[0].minY() + 40);

    Checker::shared().parsedTree.reset();
    const auto beforeCheck = SentenceRange::make({0, 10});
    EXPECT_TRUE(beforeCheck->bounds().empty());
    check();
    EXPECT_TRUE(beforeCheck->bounds().empty()) << "the empty answer is kept too";
    ASSERT_TRUE(beforeCheck->cachedBounds());
}

}  // namespace
}  // namespace Scribora
