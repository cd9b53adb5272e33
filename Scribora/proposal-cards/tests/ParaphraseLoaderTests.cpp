/*
 * Drives the shared paraphrase loader with a scripted backend that answers 100 ms after each
 * request. A test sets the active sentence or the mode filter and runs the loop; the loader then
 * asks for the mode if the sentence has no answer for it and publishes into the controller's
 * proposals. Time moves only when a test advances the loop, so it can stop between a request and
 * its answer.
 */
#include "Scribora/proposal-cards/ParaphraseLoader.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "Scribora/proposal-cards/tests/ScriptedParaphrasingController.hpp"
#include "platform/runtime/Sleep.hpp"
#include "testing/ScriptedLanguageRecognizer.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace Scribora {
namespace paraphrase_loader_tests {

using namespace std::chrono_literals;
using ActiveProposal = ProposalCardState::ActiveProposal;
using Proposals = ParaphrasingCardController::Proposals;
using testing::ScriptedParaphrasingController;
using platform::runtime::Task;

// The entries of asked and submissions belong together by index, one pair for each request that
// reached the backend.
class ParaphraseLoaderTest : public testing::CardTest {
protected:
    ParaphraseLoaderTest() {
        check();
        recognizer->answer({{"en", 0.99}});
        paraphrasing.filterByMode() = ScriptedParaphrasingController::mode("general");
        loader.getParaphrasingProposal = [this](const std::u16string& text, SupportedLanguageVariant language,
                                                const ParaphrasingMode& mode, platform::foundation::Uuid submission) {
            asked.push_back(mode.id);
            submissions.push_back(submission);
            // Compares the language alone, since a variant can carry a region, as "en-US" does.
            EXPECT_EQ(language.rawValue().substr(0, 2), "en");
            return answer(platform::foundation::toUtf8(text), mode, submission);
        };
        // Started last, when the recognizer, the filter and the backend closure are in place,
        // because the loader may turn to them from here on.
        loader.start(cardState, paraphrasing, account);
    }
    ~ParaphraseLoaderTest() override {
        // The loader is shared and outlives the fixture. Its closure captures this, so it is
        // stopped and the closure cleared before the members it refers to are destroyed.
        loader.stop();
        loader.getParaphrasingProposal = nullptr;
        // The cards' mode set-up runs on the loop: let it finish while the
        // scripted controller it asks still exists.
        loop.runUntilIdle();
    }

    // Answers 100 ms later with one paraphrase in the mode.
    Task<std::vector<ParaphrasingProposal>> answer(std::string text, ParaphrasingMode mode,
                                                   platform::foundation::Uuid submission) {
        // The text and the mode are parameters by value because references could dangle by the
        // time the coroutine resumes after this sleep.
        co_await platform::runtime::sleep(100ms);
        // Read after the sleep, so the flag's value when the answer is due decides, not its value
        // when the request was made.
        if (failNext) throw std::runtime_error("backend unavailable");
        co_return std::vector<ParaphrasingProposal>{
            {platform::foundation::Uuid::random(), mode, "Paraphrased in " + mode.id, text, submission}};
    }
    // Empty both when there is no data and when a loaded list has no entries; tests that need the
    // difference ask isLoading() or isLoaded() as well.
    std::vector<std::string> shownParaphrases() {
        std::vector<std::string> texts;
        if (const auto* list = paraphrasing.proposals()->data())
            for (const auto& p : *list) texts.push_back(p.proposal);
        return texts;
    }
    // Runs the loop without advancing the clock, so a request made here stays unanswered until the
    // test moves time on.
    void pick(const char* mode) {
        paraphrasing.filterByMode() = ScriptedParaphrasingController::mode(mode);
        loop.runUntilIdle();
    }

    test_support::ScopedLanguageRecognizer recognizer;
    ScriptedParaphrasingController paraphrasing;
    ObservableAccountStatus account;
    ParaphraseLoader& loader = ParaphraseLoader::shared();
    std::vector<std::string> asked;
    std::vector<platform::foundation::Uuid> submissions;
    bool failNext = false;
    // A start and a length, not a start and an end: 34 is the number of characters in "This
    // sentence runs over two lines."
    SentenceRangeRef sentence = SentenceRange::make({11, 34});
};

TEST_F(ParaphraseLoaderTest, ASentenceShowsLoadingThenItsParaphrases) {
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    EXPECT_TRUE(paraphrasing.proposals()->isLoading());
    EXPECT_EQ(asked, std::vector<std::string>{"general"});
    loop.advance(100ms);
    EXPECT_EQ(shownParaphrases(), std::vector<std::string>{"Paraphrased in general"});
    EXPECT_EQ(paraphrasing.proposals()->data()->front().text, "This sentence runs over two lines.");
    EXPECT_EQ(paraphrasing.proposals()->data()->front().submissionId, submissions.front());
}

TEST_F(ParaphraseLoaderTest, EachModeIsAskedOnceForTheSentence) {
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    loop.advance(100ms);
    pick("paraphrase");
    loop.advance(100ms);
    pick("general");
    pick("all");  // asks the general mode, answered already
    EXPECT_EQ(asked, (std::vector<std::string>{"general", "paraphrase"}));
    // The published list gathers the answers of both modes whatever the filter is; choosing among
    // them is left to the card's state.
    EXPECT_EQ(shownParaphrases(), (std::vector<std::string>{"Paraphrased in general", "Paraphrased in paraphrase"}));
    EXPECT_NE(submissions[0], submissions[1]);

    // Premium-only in English: not asked without premium, so the teaser can show.
    pick("formality");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(paraphrasing.proposals()->isLoaded());
    account.isPremium = true;
    pick("creative");
    EXPECT_EQ(asked.back(), "creative");
}

// Coming back to a mode whose request is still under way must not send it again, so asked ends
// with two entries after four picks and starts.
TEST_F(ParaphraseLoaderTest, AModeStillOnItsWayShowsLoadingUntilItsOwnAnswer) {
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    loop.advance(50ms);
    pick("paraphrase");  // general due at 100 ms, paraphrase at 150 ms
    pick("general");
    EXPECT_TRUE(paraphrasing.proposals()->isLoading());
    loop.advance(50ms);
    EXPECT_EQ(shownParaphrases(), std::vector<std::string>{"Paraphrased in general"});
    pick("paraphrase");
    // An answer for general is already there, yet the card goes back to loading because paraphrase
    // has none before 150 ms.
    EXPECT_TRUE(paraphrasing.proposals()->isLoading());
    loop.advance(50ms);
    EXPECT_EQ(shownParaphrases(), (std::vector<std::string>{"Paraphrased in general", "Paraphrased in paraphrase"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"general", "paraphrase"}));
}

TEST_F(ParaphraseLoaderTest, AnAnswerForASentenceNoLongerShownIsDropped) {
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    cardState.activeProposal = ActiveProposal::none();
    loop.advance(100ms);
    EXPECT_TRUE(paraphrasing.proposals()->isLoading()) << "nothing published for the closed card";

    // Its answer is kept for the sentence all the same.
    cardState.setActiveParaphrasing(SentenceRange::make({11, 34}));
    loop.runUntilIdle();
    // The sentence is a new range object with the same numbers, so answers are found by the
    // range's value, not by its identity. The list appears without another request or any advance
    // of the clock.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(shownParaphrases(), std::vector<std::string>{"Paraphrased in general"});
}

// A failure ends the loading state with an empty list, so the card does not wait for ever, and it
// is not remembered as an answer: returning to general sends a second request.
TEST_F(ParaphraseLoaderTest, AFailureIsLoggedWithoutTheTextAndAskedAgainLater) {
    failNext = true;
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    loop.advance(100ms);
    EXPECT_TRUE(paraphrasing.proposals()->isLoaded());
    EXPECT_TRUE(shownParaphrases().empty());
    for (const auto& message : logs.messages()) EXPECT_EQ(message.find("This sentence"), std::string::npos) << message;
    failNext = false;
    pick("paraphrase");
    pick("general");
    EXPECT_EQ(asked, (std::vector<std::string>{"general", "paraphrase", "general"}));
}

TEST_F(ParaphraseLoaderTest, ALanguageWithoutParaphrasingIsNotAskedAndShownAsUnsupported) {
    recognizer->answer({{"nb", 0.99}});
    cardState.setActiveParaphrasing(sentence);
    loop.runUntilIdle();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(paraphrasing.proposals()->isLoaded());
    // The language is remembered for the sentence it was found in; the range {0, 10}, which was
    // not shown, has none.
    EXPECT_EQ(loader.unsupportedLanguage(*sentence), "nb");
    EXPECT_EQ(loader.unsupportedLanguage(*SentenceRange::make({0, 10})), std::nullopt);
    const auto card = ParaphrasingCardState::make(sentence, paraphrasing, account);
    // The proposals count as loaded here, so the card needs the remembered language to report this
    // status instead of an ordinary empty one.
    EXPECT_EQ(card->status->debugDescription(), "Language \"nb\" is not supported.");
}

}  // namespace paraphrase_loader_tests
}  // namespace Scribora
