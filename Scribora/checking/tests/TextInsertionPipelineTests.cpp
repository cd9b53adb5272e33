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

// The engine finds two things here: "an" at offset 8 and "the the" at 19.
constexpr const char16_t* kPipelineSentence = u"This is an test of the the checker.";

// Key input and event posting are shared by the process, so both are reset before and after each
// test. The login flag is cleared at the end because a test below sets it.
class TextInsertionPipelineTest : public CheckingPipelineTest {
protected:
    TextInsertionPipelineTest() {
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }
    ~TextInsertionPipelineTest() override {
        AccountController::shared().isLoggedIn = false;
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }

    // The editor focused and `text` typed and checked; then the checker stops
    // following text changes, so that only the call under test checks again.
    void typeCheckedAndStopFollowing(std::u16string_view text = kPipelineSentence) {
        focusOn("editor");
        type(text);
        settle();
        // Stopped after the check has settled, so the proposals are there but a later write does
        // not start a check through the observer as well.
        Checker::shared().stopObserving();
    }
    // Lets the writes, their pauses and the checks they start end.
    void settleWrites() {
        // Moves the test loop's time on, so that pauses between writes pass without real waiting.
        loop.advance(3s);
        loop.runUntilIdle();
    }
    // Gives a copy, which stays usable when a new check replaces the list. If the text is not
    // found the test is marked as failed and an empty proposal is returned, since EXPECT does not
    // leave the function.
    CorrectionProposal proposalFor(const std::string& text) const {
        const auto& all = proposals();
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.text == text; });
        EXPECT_NE(found, all.end()) << text;
        return found == all.end() ? CorrectionProposal{} : *found;
    }
    std::u16string editorText() const { return simulated.text(node("editor")); }
    // A running count of the shared checker, so tests compare it with a value taken before the
    // call.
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
    // Exactly one more: the check that the correction itself starts, as the observer is off.
    EXPECT_EQ(engineChecks(), before + 1);
    ASSERT_EQ(proposalTexts(), std::vector<std::string>{"the the"});
    // "the the" stood at 19; "an" became "a" before it, one unit shorter, so it is now at 18.
    EXPECT_EQ(proposals().front().absoluteElementLocation, 18) << "placed in the new text";
}

TEST_F(TextInsertionPipelineTest, ApplyAllWaitsForItsChecksAndNeverWritesAtOldOffsets) {
    struct Case {
        std::u16string text;
        // Every text the editor shows on the way; a write at an offset of the
        // text before an earlier replacement would leave a garbled one here.
        std::vector<std::u16string> shown;
        std::string what;
    };
    // In the first text "the the" at 19 is replaced before "an" at 8, so the earlier offset is
    // still right when its turn comes. In the second, "teh" becomes "the" and creates a repetition
    // that did not exist when the pass began, so it takes another check and another pass.
    const Case cases[] = {
        {kPipelineSentence,
         {u"This is an test of the checker.", u"This is a test of the checker."},
         "one pass, from the back; its check finds nothing left"},
        {u"I read the teh book.",
         {u"I read the the book.", u"I read the book."},
         "the first pass makes a repeated word before it, which a follow-up pass fixes"},
    };
    // The checker keeps following here, unlike in the other tests, so setting the value below is
    // enough to get the text checked.
    focusOn("editor");
    for (const Case& c : cases) {
        simulated.setValue(node("editor"), c.text);
        settleWrites();
        ASSERT_FALSE(proposals().empty()) << c.what;
        std::vector<std::u16string> shown;
        platform::reactive::CancellableSet watching;
        // Subscribed once the starting text has settled, so that just the texts written by the run
        // are recorded. Several events for the same text count once.
        AXMonitor::shared().textChanged.sink([&](const platform::reactive::Unit&) {
            if (shown.empty() || shown.back() != editorText()) shown.push_back(editorText());
        }).store(watching);
        // Limits the log expectation at the end to this run.
        logs.clear();

        auto applying = CorrectionHelper::shared().applyAllFixes();
        settleWrites();

        ASSERT_TRUE(applying.isCompleted()) << c.what;
        EXPECT_FALSE(CorrectionHelper::shared().isApplyingInProgress()) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_TRUE(proposals().empty()) << c.what;
        EXPECT_FALSE(logs.contains("the check published no proposals")) << c.what << ": the run's own check publishes";
    }
}

TEST_F(TextInsertionPipelineTest, AnIgnoredRuleAndADictionaryWordLeaveTheNextCheck) {
    typeCheckedAndStopFollowing(u"This is an test of the the checker with vantrelox.");
    ASSERT_EQ(proposalTexts(), (std::vector<std::string>{"an", "the the", "vantrelox"}));
    auto& helper = CorrectionHelper::shared();

    // The engine's dictionary is written on its own thread: wait for the
    // re-check that follows, in real time as well as on the loop.
    const auto recheckedTo = [this](const std::vector<std::string>& expected) {
        (void)loop.runUntil([&] { return proposalTexts() == expected; }, 20s);
        settleWrites();
        return proposalTexts();
    };
    int before = engineChecks();
    helper.ignore(proposalFor("the the"));
    EXPECT_EQ(recheckedTo({"an", "vantrelox"}), (std::vector<std::string>{"an", "vantrelox"}));
    // More than before, not exactly one more: how many checks follow is left open.
    EXPECT_GT(engineChecks(), before);

    before = engineChecks();
    // The dictionary needs an account; the engine field keeps its signed-out setup.
    AccountController::shared().isLoggedIn = true;
    helper.addToDictionary("vantrelox");
    EXPECT_EQ(recheckedTo({"an"}), std::vector<std::string>{"an"});
    EXPECT_GT(engineChecks(), before);
    EXPECT_EQ(editorText(), u"This is an test of the the checker with vantrelox.") << "nothing written";
}

TEST_F(TextInsertionPipelineTest, AParaphraseAppliedIsCheckedAndTheNextSentenceSelected) {
    typeCheckedAndStopFollowing(u"First one is here. Second one is here. Third one is here.");
    auto& controller = ParaphrasingController::shared();
    ASSERT_EQ(controller.sentenceRangesCount.get(), 3);
    // Indexes start at 0, so this selects the second sentence.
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
    // Null when the card shows something other than a paraphrasing sentence, so it is tested
    // before use.
    ASSERT_NE(shown, nullptr);
    // The first sentence has 18 units and the new second one 31, each followed by a space: 18 + 1
    // + 31 + 1 = 51. In the old text the third sentence began at 39, so a stale range would show
    // here.
    EXPECT_EQ((*shown)->range, (ContentParser::NSRange{51, 18})) << "the third sentence of the new text";
}

}  // namespace
}  // namespace Scribora::testing
