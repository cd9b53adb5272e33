/*
 * Checks the card for a premium recommendation: its texts and single row, and what its buttons do
 * to the settings, the card state and the tracker. host() shows the current proposal on its own,
 * while controller.showCorrectionCard() makes the same proposal the active one; the tests that tap
 * need both, because they check the shared controller and state afterwards. Accepting, ignoring
 * and turning off close the card, and asking for more leaves it open.
 */
#include "Scribora/proposal-cards/PremiumRecommendationCardView.hpp"
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Scribora {
namespace {

using platform::ui::Query;
using platform::ui::ViewHost;
using MXCore::CoreReplacementProposal;

class PremiumRecommendationCardTest : public testing::CardTest {
protected:
    // Starts from a spelling correction and turns it into a recommendation. Three replacements are
    // given though the card offers one, so that a second row would be noticed.
    PremiumRecommendationCardTest() {
        proposal = spellingCorrection("R1");
        proposal.type = RuleType::recommendation;
        proposal.title = "Wordy sentence";
        proposal.text = "in order to";
        proposal.replacements = {CoreReplacementProposal("to"), CoreReplacementProposal("so as to"),
                                 CoreReplacementProposal("for")};
        proposal.coreProposal->rule.id = "WORDY";
        proposal.coreProposal->rule.category = MXCore::Category{"STYLE", "Style"};
    }
    ViewHost& host() {
        // The closure holds a copy of the proposal, so a test that changes it has to call host()
        // again to see the change.
        host_ = std::make_unique<ViewHost>([p = proposal] { return PremiumRecommendationCardView{p, 1}.body(); },
                                           platform::ui::Size{240, 300});
        host_->update();
        return *host_;
    }
    // Reads the latest host, so host() has to run before.
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        for (const auto& row : host_->findAll(Query::byIdentifier("PremiumRecommendationProposalView")))
            texts.push_back(row.text);
        return texts;
    }

    CorrectionProposal proposal;
    std::unique_ptr<ViewHost> host_;
};

TEST_F(PremiumRecommendationCardTest, ShowsTheFirstReplacementUnderItsCategoryAndHint) {
    host();
    ASSERT_EQ(rows().size(), 1u);
    for (const char* text : {"STYLE", " • ", "Wordy sentence", "Ignore", "Turn off suggestions like this", "More from Scribora"})
        EXPECT_TRUE(host_->findText(text)) << text;

    // Without an engine error: the clarity category; an empty title still has its bullet.
    proposal.coreProposal.reset();
    proposal.title = "";
    host();
    EXPECT_TRUE(host_->findText("CLARITY"));
    EXPECT_TRUE(host_->findText(" • "));

    // A first replacement without value gives no row, only the actions.
    proposal.replacements = {CoreReplacementProposal(), CoreReplacementProposal("so as to")};
    host();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(host_->findText("Ignore"));
}

TEST_F(PremiumRecommendationCardTest, DisableTurnsRecommendationsOffEvenWhenOffAlreadyThenRechecks) {
    auto& settings = SettingsStore::shared();
    // Records the setting as the re-check finds it, which proves that it was turned off first and
    // not after.
    std::vector<bool> settingAtRecheck;
    CorrectionActions::shared().recheckFocusedField = [&] {
        settingAtRecheck.push_back(settings.showPremiumRecommendations());
        return platform::runtime::Task<void>([]() -> platform::runtime::Task<void> { co_return; }());
    };
    // The second pass starts with the setting off already: the button must still close, report and
    // re-check.
    for (bool before : {true, false}) {
        SCOPED_TRACE(before);
        settings.setShowPremiumRecommendations(before);
        // Without the engine's part the language and the category are null in the event expected
        // below.
        proposal.coreProposal.reset();
        controller.showCorrectionCard(proposal);
        // Taken after the card is shown, since showing it sends a card_interaction of its own.
        const auto sentBefore = events(TrackerEvent::card_interaction).size();
        host().findLabel("Turn off suggestions like this")->tap();
        // Closed and reported within the click; the re-check follows.
        EXPECT_TRUE(cardState.activeProposal->isNone());
        const auto sent = events(TrackerEvent::card_interaction);
        ASSERT_EQ(sent.size(), sentBefore + 1);
        const Properties expected{{"action", "disabled_recommendations"},
                                  {"actionSource", "disabled_recommendations_individual_expanded"},
                                  {"cardType", "inline-card"}, {"gcLanguage", nullptr}, {"errorCategory", nullptr},
                                  {"suggestionId", "R1"}, {"editorId", nullptr}};
        EXPECT_EQ(sent.back().properties, expected);
        loop.runUntilIdle();
        EXPECT_EQ(settingAtRecheck.back(), false);
    }
    EXPECT_EQ(settingAtRecheck.size(), 2u);
    // The settings are shared, so the next test gets them back turned on.
    settings.setShowPremiumRecommendations(true);
}

TEST_F(PremiumRecommendationCardTest, AcceptAndIgnoreCloseActAndReport) {
    controller.showCorrectionCard(proposal);
    host();
    host_->find(Query::byIdentifier("PremiumRecommendationProposalView"))->tap();
    loop.runUntilIdle();
    EXPECT_EQ(calls, (std::vector<std::string>{"apply R1 to", "returned"}));
    EXPECT_TRUE(cardState.activeProposal->isNone());
    EXPECT_EQ(events(TrackerEvent::card_interaction).back().properties->at("action"), "accepted");

    // Accepting closed the card, so it is shown again for the second button.
    controller.showCorrectionCard(proposal);
    host().findLabel("Ignore")->tap();
    // Checked without running the loop: ignoring is done within the tap, while accepting above is
    // checked after the loop has run.
    EXPECT_EQ(calls.back(), "ignore R1");
    EXPECT_TRUE(cardState.activeProposal->isNone());
    EXPECT_EQ(events(TrackerEvent::card_interaction).back().properties->at("actionSource"),
              "ignored_individual_expanded");
}

TEST_F(PremiumRecommendationCardTest, MoreLeavesTheCardOpen) {
    auto& assistant = EditorAssistantController::shared();
    assistant.resetForTesting();
    AccountController::shared().isLoggedIn.set(true);
    controller.showCorrectionCard(proposal);
    // Counted after the card has opened, so the opening does not mix with the sidebar's event.
    const auto before = tracker->events().size();
    host().findLabel("More from Scribora")->tap();
    loop.runUntilIdle();
    EXPECT_TRUE(assistant.floatingWindow().isVisible());
    EXPECT_TRUE(controller.window.isVisible());
    // The sidebar's opening is the one event; the card sends none of its own.
    ASSERT_EQ(tracker->events().size(), before + 1);
    EXPECT_EQ(tracker->events().back().event, TrackerEvent::sidebar_interaction);
    EXPECT_EQ(tracker->events().back().properties->at("actionSource"), "correction-card");
    // Window and login are shared with other tests and are put back.
    assistant.resetForTesting();
    AccountController::shared().isLoggedIn.set(false);
}

}  // namespace
}  // namespace Scribora
