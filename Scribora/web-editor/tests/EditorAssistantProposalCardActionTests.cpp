// The sidebar's proposal card over a real check: its buttons write into the
// editor of the simulated desktop (read back from it), ignore the match or
// add the word, and report what the user did.

#include "Scribora/web-editor/tests/EditorAssistantTest.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/EditorAssistantProposalCard.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/appkit/Event.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
namespace quartz = platform::desktop;

// Holds two mistakes, "an test" and "the the", so a test can fix one and see that the other is
// left alone.
constexpr const char16_t* kCardSentence = u"This is an test of the the checker.";

// Puts the sentence into the simulated editor, waits for the check and hosts one card over a match
// from it. The base class has already signed the user in.
class EditorAssistantProposalCardActionTest : public EditorAssistantTest {
protected:
    EditorAssistantProposalCardActionTest() {
        KeyInputManager::shared().resetForTesting();
        quartz::EventPosting::resetForTesting();
        platform::appkit::Event::setMouseLocation({300, 500});
        focusOn("editor");
        simulated.setValue(node("editor"), kCardSentence);
        // The check has to have run before showCard() can look for its matches.
        settleWrites();
    }
    ~EditorAssistantProposalCardActionTest() override {
        // The card's body holds a reference to the controller's state, so the host goes before the
        // loop is drained and the base class resets the controller.
        host.reset();
        loop.runUntilIdle();
        KeyInputManager::shared().resetForTesting();
        quartz::EventPosting::resetForTesting();
    }
    void settleWrites() {
        loop.advance(3s);
        loop.runUntilIdle();
    }
    std::u16string editorText() const { return simulated.text(node("editor")); }

    // The card of the checker's match of `phrase`, hosted as the writing tab shows it.
    ui::ViewHost& showCard(const std::string& phrase) {
        // The last match with this phrase wins. Without one the test is marked as failed but goes
        // on with an empty match, so the returned host is valid either way.
        std::optional<MXCore::TextError> found;
        for (const auto& match : Checker::shared().coreProposals)
            if (match.originalPhrase == phrase) found = match;
        EXPECT_TRUE(found) << phrase;
        // Kept as a member because the body reads it again at each rebuild, after this call has
        // returned.
        match = found.value_or(MXCore::TextError{});
        auto& state = controller.assistantState();
        host = std::make_unique<ui::ViewHost>(
            [this, &state] {
                return EditorAssistantProposalCard{appLogger("EditorAssistantProposalCard"), match,
                                                   ui::bind(state.selectedProposal)}
                    .body()
                    .observe(state);
            },
            ui::Size{320, 200});
        host->update();
        return *host;
    }
    void press(const std::string& identifier) {
        // Rebuilds first, so that controls brought in by a hover or a tap are found.
        host->update();
        const auto control = host->find(identifier);
        ASSERT_TRUE(control) << identifier;
        control->tap();
    }
    void expand() {
        // A tap toggles the card, so this expands it only from the collapsed state.
        host->find("EditorAssistantProposalCard")->tap();
        host->update();
    }
    std::vector<quartz::EventPosting::Posted> mouseMoves() const {
        std::vector<quartz::EventPosting::Posted> moves;
        for (const auto& posted : quartz::EventPosting::posted())
            if (posted.type == quartz::kCGEventMouseMoved) moves.push_back(posted);
        return moves;
    }

    MXCore::TextError match;
    std::unique_ptr<ui::ViewHost> host;
};

TEST_F(EditorAssistantProposalCardActionTest, AcceptWritesTheFixReportsTheCardAsItIsAndMovesThePointerAfterwards) {
    struct Case {
        bool expanded;
        const char* source;
        const char* cardType;
    };
    for (const Case c : {Case{true, "accept_individual_expanded", "expanded-card"},
                         Case{false, "accept_individual_collapsed", "collapsed-card"}}) {
        SCOPED_TRACE(c.source);
        // Back to a collapsed card: expand() toggles, and the quick buttons of the second case are
        // absent on an expanded one.
        controller.assistantState().selectedProposal.set(std::nullopt);
        simulated.setValue(node("editor"), kCardSentence);
        settleWrites();
        // Comes after the writes have settled, so mouseMoves() counts this round alone.
        quartz::EventPosting::resetForTesting();
        showCard("an");
        if (c.expanded) {
            expand();
            press("EditorAssistantAccept");
        } else {
            host->find("EditorAssistantProposalCard")->hover();
            press("icon_tick_outline");
        }
        // Up to the event, then the pointer's move 16 ms later.
        const std::size_t before = events(TrackerEvent::card_interaction).size();
        // Steps of 1 ms stop at the very millisecond of the event, for at most 3 s; with larger
        // steps the 15 and 16 ms checks below would not be exact.
        for (int i = 0; i < 3000 && events(TrackerEvent::card_interaction).size() == before; ++i) loop.advance(1ms);
        ASSERT_EQ(events(TrackerEvent::card_interaction).size(), before + 1);
        EXPECT_EQ(editorText(), u"This is a test of the the checker.") << "the fix is in before the event";
        EXPECT_TRUE(mouseMoves().empty());
        loop.advance(15ms);
        EXPECT_TRUE(mouseMoves().empty());
        loop.advance(1ms);
        ASSERT_EQ(mouseMoves().size(), 1u);
        // Bottom-up (300, 500) on the 900-point screen is (300, 400) top-down.
        EXPECT_EQ(mouseMoves()[0].location, (quartz::CGPoint{300, 400}));
        EXPECT_EQ(mouseMoves()[0].tap, quartz::CGEventTapLocation::hidEventTap);

        const auto sent = events(TrackerEvent::card_interaction).back();
        EXPECT_EQ(sent.context, TrackerEventContext::suggestion_card);
        EXPECT_EQ(sent.appID, kEditorApp);
        const auto& p = *sent.properties;
        EXPECT_EQ(p.at("action"), "accepted");
        EXPECT_EQ(p.at("actionSource"), c.source);
        EXPECT_EQ(p.at("cardType"), c.cardType);
        // The member is the copy taken by showCard(), so it can still be compared whatever the
        // checker holds after the accept.
        EXPECT_EQ(p.at("gcLanguage"), match.language.code);
        EXPECT_EQ(p.at("errorCategory"), match.shortDescription);
        EXPECT_EQ(p.at("suggestionId"), match.id);
        EXPECT_TRUE(p.contains("editorId"));
        settleWrites();
    }
}

TEST_F(EditorAssistantProposalCardActionTest, IgnoreDropsTheMatchAndReportsIt) {
    showCard("an");
    expand();
    press("EditorAssistantIgnore");
    settleWrites();
    EXPECT_EQ(editorText(), kCardSentence);
    for (const auto& left : Checker::shared().coreProposals) EXPECT_NE(left.originalPhrase, "an");
    const auto sent = events(TrackerEvent::card_interaction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].properties->at("action"), "ignored");
    EXPECT_EQ(sent[0].properties->at("actionSource"), "ignored_individual_expanded");
}

TEST_F(EditorAssistantProposalCardActionTest, AddingAWordSignedOutShowsTheSignInAlertAndStillReportsThePress) {
    simulated.setValue(node("editor"), u"This is a tesst.");
    settleWrites();
    // Signing out comes after the check, so that the match is there to show.
    signIn(false);
    showCard("tesst");
    // The dictionary button appears for this exact rule id, so under another name there is nothing
    // to press.
    if (match.rule.id != "SPELLING_RULE") GTEST_SKIP() << "the engine names its spelling rule " << match.rule.id;
    expand();
    press("EditorAssistantAddToDictionary");
    loop.runUntilIdle();
    EXPECT_EQ(platform::appkit::Alert::history().size(), 1u);
    const auto sent = events(TrackerEvent::card_interaction);
    ASSERT_EQ(sent.size(), 1u);
    // The whole map is compared: unlike an accept, this event carries no match id or language.
    EXPECT_EQ(*sent[0].properties, (Tracker::Properties{{"action", "add-to-dictionary"},
                                                        {"actionSource", "clicked-add-to-dictionary"},
                                                        {"cardType", "expanded-card"}}));
}

TEST_F(EditorAssistantProposalCardActionTest, AMatchTheCheckerDoesNotHoldIsAppliedOnlyOnceItHoldsItAfterTheScroll) {
    showCard("an");
    auto& checker = Checker::shared();
    // A copy, needed to publish the same proposals again later.
    const auto published = checker.correctionProposals.get();
    std::vector<CorrectionProposal> without;
    for (const auto& proposal : published)
        if (proposal.id != match.id) without.push_back(proposal);
    ASSERT_LT(without.size(), published.size());

    checker.correctionProposals.set(without);
    expand();
    press("EditorAssistantAccept");
    // Just short of half a second the card is still waiting and nothing is written.
    loop.advance(499ms);
    EXPECT_EQ(editorText(), kCardSentence);
    checker.correctionProposals.set(published);  // the check after the scroll holds it again
    settleWrites();
    EXPECT_EQ(editorText(), u"This is a test of the the checker.");

    // Never held again: nothing is written and nothing reported.
    controller.assistantState().selectedProposal.set(std::nullopt);
    simulated.setValue(node("editor"), kCardSentence);
    settleWrites();
    showCard("an");
    // Counted here, so that events from the first half do not matter.
    const std::size_t reported = events(TrackerEvent::card_interaction).size();
    match.id = "not-held";
    // The member is not observed state, so changing its id rebuilds nothing by itself and the
    // rebuild is forced.
    host->invalidate();
    expand();
    press("EditorAssistantAccept");
    // Longer than the card's wait, so it has given up and logged by now.
    loop.advance(600ms);
    loop.runUntilIdle();
    EXPECT_EQ(editorText(), kCardSentence);
    EXPECT_TRUE(logs.contains("<private> > could not get correction proposal"));
    EXPECT_EQ(events(TrackerEvent::card_interaction).size(), reported);
}

TEST_F(EditorAssistantProposalCardActionTest, ADoublePressWritesTheFixOnce) {
    showCard("the the");
    expand();
    press("EditorAssistantAccept");
    // No loop time passes between the presses, so the card is still expanded and its button still
    // there. The fix turns "the the" into "the", and the second press must not cut the text again.
    press("EditorAssistantAccept");
    settleWrites();
    EXPECT_EQ(editorText(), u"This is an test of the checker.");
    EXPECT_EQ(events(TrackerEvent::card_interaction).size(), 2u) << "each press reports, as the card does not queue them";
}

}  // namespace
}  // namespace Scribora::testing
