// Writing back into the editor through the shared correction helper and
// paraphrasing controller, with the real engine checking what they wrote.

#include "CheckingPipelineFixture.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/focus-tracking/ParaphrasingController.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace Scribora::testing {
namespace {

constexpr const char16_t* kSentence = u"This is an test of the the checker.";

class TextInsertionPipelineTest : public CheckingPipelineTest {
protected:
    TextInsertionPipelineTest() {
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
        AccountController::shared().isLoggedIn = true;
    }
    ~TextInsertionPipelineTest() override {
        AccountController::shared().isLoggedIn = false;
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }

    // The editor focused and `text` typed and checked; then the checker stops
    // following text changes, so that only the call under test checks again.
    void typeCheckedAndStopFollowing(std::u16string_view text = kSentence) {
        focusOn("editor");
        type(text);
        settle();
        Checker::shared().stopObserving();
    }
    // Lets the writes, their pauses and the checks they start end.
    void settleWrites() {
        loop.advance(3s);
        loop.runUntilIdle();
    }
    CorrectionProposal proposalFor(const std::string& text) const {
        const auto& all = proposals();
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.text == text; });
        EXPECT_NE(found, all.end()) << text;
        return found == all.end() ? CorrectionProposal{} : *found;
    }
    std::u16string editorText() const { return simulated.text(node("editor")); }
    int engineChecks() const { return Checker::shared().engineCheckCount(); }
};

TEST_F(TextInsertionPipelineTest, AcceptingAFixWritesItAndChecksAgain) {
    typeCheckedAndStopFollowing();
    ASSERT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"}));
    const int before = engineChecks();

    auto applying = CorrectionHelper::shared().apply(proposalFor("an"), u"a");
    settleWrites();

    ASSERT_TRUE(applying.isCompleted());
    EXPECT_EQ(editorText(), u"This is a test of the the checker.");
    EXPECT_EQ(engineChecks(), before + 1);
    ASSERT_EQ(proposalTexts(), std::vector<std::string>{"the the"});
    EXPECT_EQ(proposals().front().absoluteElementLocation, 18) << "placed in the new text";
}

TEST_F(TextInsertionPipelineTest, ApplyAllWaitsForItsCheckAndNeverWritesAtOldOffsets) {
    focusOn("editor");
    type(kSentence);
    settle();
    ASSERT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the"}));
    // Every text the editor shows on the way; a write at an offset of the
    // text before an earlier replacement would leave a garbled one here.
    std::vector<std::u16string> texts;
    AXMonitor::shared().textChanged.sink([&](const platform::reactive::Unit&) {
        if (texts.empty() || texts.back() != editorText()) texts.push_back(editorText());
    }).store(subscriptions);
    const int before = engineChecks();

    auto applying = CorrectionHelper::shared().applyAllFixes();
    settleWrites();

    ASSERT_TRUE(applying.isCompleted());
    EXPECT_FALSE(CorrectionHelper::shared().isApplyingInProgress());
    EXPECT_EQ(editorText(), u"This is a test of the checker.");
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"This is an test of the checker.", u"This is a test of the checker."}));
    EXPECT_GT(engineChecks(), before);
    EXPECT_TRUE(proposals().empty());
    EXPECT_FALSE(logs.contains("the check published no proposals")) << "the run's own check must publish";
}

TEST_F(TextInsertionPipelineTest, AnIgnoredRuleAndADictionaryWordLeaveTheNextCheck) {
    typeCheckedAndStopFollowing(u"This is an test of the the checker with zorblat.");
    ASSERT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the", "zorblat"}));
    auto& helper = CorrectionHelper::shared();

    helper.ignore(proposalFor("the the"));
    settleWrites();
    EXPECT_EQ(proposalTexts(), (std::vector<std::string>{"an", "zorblat"}));

    helper.addToDictionary("zorblat");
    settleWrites();
    EXPECT_EQ(proposalTexts(), std::vector<std::string>{"an"});
    EXPECT_EQ(editorText(), u"This is an test of the the checker with zorblat.") << "nothing written";
}

TEST_F(TextInsertionPipelineTest, AParaphraseAppliedIsCheckedAndTheNextSentenceSelected) {
    typeCheckedAndStopFollowing(u"First one is here. Second one is here. Third one is here.");
    auto& controller = ParaphrasingController::shared();
    ASSERT_EQ(controller.sentenceRangesCount.get(), 3);
    controller.navigateTo(1);
    const int before = engineChecks();

    ParaphrasingProposal paraphrase;
    paraphrase.mode = ParaphrasingController::generalMode();
    paraphrase.text = "Second one is here.";
    paraphrase.proposal = "The second, longer one is here.";
    auto applying = controller.apply(paraphrase, controller.sentenceRange(1));
    settleWrites();

    ASSERT_TRUE(applying.isCompleted());
    EXPECT_EQ(editorText(), u"First one is here. The second, longer one is here. Third one is here.");
    EXPECT_EQ(engineChecks(), before + 1);
    EXPECT_EQ(controller.selectedSentenceIndex.get(), 2);
    const auto* shown = ProposalCardState::shared().activeProposal->paraphrasingSentenceRange();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)->range, (ContentParser::NSRange{51, 18})) << "the third sentence of the new text";
}

}  // namespace
}  // namespace Scribora::testing
