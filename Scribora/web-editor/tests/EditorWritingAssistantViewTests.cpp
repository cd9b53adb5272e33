// The sidebar's writing tab: what it shows for each state of the checker, the
// fix-all count and label, and, over a real check, picking a card and fixing
// everything at once in the editor of the simulated desktop.

#include "Scribora/web-editor/tests/EditorAssistantTest.hpp"

#include "Scribora/focus-tracking/KeyInputManager.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/web-editor/EditorAssistantFixAllButton.hpp"
#include "Scribora/web-editor/EditorWritingAssistantView.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using Case = CheckerStatus::Case;

// The result is optional because two outcomes differ: an empty one brings no new count, so the
// button keeps the one it has, while 0 replaces it. The first row's available counts total 15 and
// the expected 11 is less, so not every available kind counts; adding the tens of the second list
// would give 65.
TEST(EditorAssistantFixAllCountTest, OnlyAvailableRegularFixesCountAndARunningCheckKeepsTheCount) {
    struct Row {
        CheckerStatus status;
        std::optional<int> count;
    };
    const Row rows[] = {
        {CheckerStatus::proposals({1, 2, 3, 4, 5}, {10, 10, 10, 10, 10}), 11},
        {CheckerStatus::checking(), std::nullopt},
        {CheckerStatus::sentenceSplittingDone(), std::nullopt},
        {CheckerStatus::error(MXCore::TextFieldError(MXCore::TextFieldError::Category::connectionError)), 0},
        {CheckerStatus::blocked(), 0},
        {CheckerStatus::appDisabled(), 0},
        {CheckerStatus::done(), 0},
    };
    // The trace names the row's status, since a failed comparison alone would show two counts and
    // not the status that gave them.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status.description());
        EXPECT_EQ(EditorAssistantFixAllButtonViewModel::countAfter(row.status), row.count);
    }
}

// The label's words come from the application's strings, loaded by the fixture.
class EditorAssistantFixAllLabelTest : public EditorAssistantTest {};

// The three counts lie on both sides of the cap: 99 is still written out, 150 becomes "99+".
TEST_F(EditorAssistantFixAllLabelTest, CountsUpTo99AndHighlightsItsCount) {
    for (const auto& [count, shown] : std::vector<std::pair<int, std::string>>{{11, "11"}, {99, "99"}, {150, "99+"}}) {
        const auto label = EditorAssistantFixAllButton::label(count);
        EXPECT_EQ(label.plainText(), shown + " fixes available");
        // Stops the test before `runs()[0]` would read past an empty list.
        ASSERT_FALSE(label.runs().empty());
        // The first run holds the number and the word "fixes" but not " available", so the error
        // colour covers just the part that changes with the count.
        EXPECT_EQ(label.runs()[0].text, shown + " fixes");
        EXPECT_EQ(label.runs()[0].color, ui::Color::asset("color-semantic-error-default"));
    }
}

// The key input manager and the posted events are shared by the whole process, so they are reset
// on both sides of a test: it neither inherits another test's state nor leaves its own behind.
class EditorWritingAssistantViewTest : public EditorAssistantTest {
protected:
    EditorWritingAssistantViewTest() {
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }
    ~EditorWritingAssistantViewTest() override {
        // The view goes first, then the loop runs what its end has queued, and only then are the
        // shared objects reset. Resetting them earlier would let that queued work touch them
        // again.
        host.reset();
        loop.runUntilIdle();
        KeyInputManager::shared().resetForTesting();
        platform::desktop::EventPosting::resetForTesting();
    }
    void showTab() {
        // The closure builds the view anew from `state` at each evaluation, so a test can change
        // `state` or the checker and call `refresh()` without making another host.
        host = std::make_unique<ui::ViewHost>([this] { return EditorWritingAssistantView{state}.body(); },
                                              ui::Size{320, 640});
        refresh();
    }
    // The host evaluates, what that started runs, and the host shows its outcome.
    void refresh() {
        host->update();
        loop.runUntilIdle();
        host->update();
    }
    // A check of `text` in the editor, to its end.
    void checkEditor(std::u16string_view text) {
        // The editor needs the focus before its text changes, as the checker follows the focused
        // field. Three seconds of the loop's clock are enough for the check of these short texts,
        // and the last run drains what the check has queued.
        focusOn("editor");
        simulated.setValue(node("editor"), std::u16string(text));
        loop.advance(3s);
        loop.runUntilIdle();
    }
    std::size_t cardCount() { return host->findAll(ui::Query::byIdentifier("EditorAssistantProposalCard")).size(); }
    std::string fixAllLabel() {
        const auto label = host->find("EditorAssistantAcceptAllGrammarLabel");
        // A missing label gives "(none)", so a hidden fix-all row can be compared like a text
        // instead of ending in a null access.
        return label ? label->text : "(none)";
    }

    std::shared_ptr<EditorAssistantState> state = std::make_shared<EditorAssistantState>();
    std::unique_ptr<ui::ViewHost> host;
};

TEST_F(EditorWritingAssistantViewTest, EachStateOfTheCheckerShowsItsViewAndARecheckKeepsTheList) {
    checkEditor(u"This is an test of the the checker.");
    showTab();
    // The sentence holds two mistakes, "an test" and "the the", hence two cards. The rest of the
    // test builds on this list, so a different number ends it here.
    ASSERT_EQ(cardCount(), 2u);
    EXPECT_EQ(fixAllLabel(), "2 fixes available");

    auto& checker = Checker::shared();
    // The status is set by hand and no check runs, so the proposals of the real check stay in the
    // checker and the view has a list to keep.
    checker.status = CheckerStatus::checking();
    refresh();
    EXPECT_EQ(cardCount(), 2u) << "a check that starts keeps the list";
    EXPECT_EQ(fixAllLabel(), "2 fixes available");
    EXPECT_FALSE(host->find("EditorAssistantLoading"));

    // `done` does not remove the proposals either: the two cards stay, but the count after `done`
    // is 0, which takes the fix-all row away.
    checker.status = CheckerStatus::done();
    refresh();
    EXPECT_EQ(cardCount(), 2u);
    EXPECT_EQ(fixAllLabel(), "(none)") << "done hides the fix-all row";

    // Keeps the tree of the real check, so that a row can put text back after the row before it
    // has emptied the tree.
    const auto parsed = checker.parsedTree;
    struct Row {
        CheckerStatus status;
        bool hasText;
        const char* shown;
    };
    const Row rows[] = {{CheckerStatus::checking(), true, "EditorAssistantLoading"},
                        {CheckerStatus::done(), false, "EditorAssistantStateNoText"},
                        {CheckerStatus::done(), true, "EditorAssistantStateAllGood"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        // The proposals have to go before the status is set: with cards left, a running check
        // keeps the list and shows no loading view, as seen above.
        checker.clearProposals();
        // "No text" is a tree that exists and is empty, not a missing tree.
        checker.parsedTree = row.hasText ? parsed : std::optional<ContentParser::ParsedTree>(ContentParser::ParsedTree());
        checker.status = row.status;
        refresh();
        EXPECT_TRUE(host->find(row.shown));
        EXPECT_EQ(cardCount(), 0u);
    }
    // Relies on the order of the rows: the last one leaves the all-good view on screen. Its width
    // is that of the host, so the view fills the tab.
    EXPECT_EQ(host->find("EditorAssistantStateAllGood")->frame.width, 320);
}

TEST_F(EditorWritingAssistantViewTest, PickingACardBringsItsMatchIntoViewAndMakesItTheActiveCorrectionTwice) {
    checkEditor(u"This is an test of the the checker.");
    showTab();
    auto& cards = ProposalCardController::shared();
    auto& cardState = ProposalCardState::shared();
    const auto first = Checker::shared().correctionProposals.get().front();
    // Opens the card of the first correction, so that picking the last one below has an open card
    // to close.
    cards.showCorrectionCard(first);
    ASSERT_TRUE(cards.window.isVisible());

    // The tap lands on the last card and the expected match is the last core proposal, so the test
    // relies on both being in the same order.
    const auto picked = Checker::shared().coreProposals.back();
    host->findAll(ui::Query::byIdentifier("EditorAssistantProposalCard")).back().tap();
    // Read before the loop moves on, so an event that waited for a later pass would be missed
    // here.
    const auto reported = events(TrackerEvent::selected_floating_sidebar_match);
    ASSERT_EQ(reported.size(), 1u) << "the pick is reported at once";
    EXPECT_EQ(reported[0].context, TrackerEventContext::floating_sidebar);
    // A pick is reported under the app's normalized name, whereas the fix-all event at the end of
    // these tests carries the bare `kEditorApp`.
    EXPECT_EQ(reported[0].appID, AppInfo(kEditorApp).normalizedName());
    EXPECT_FALSE(reported[0].properties);

    const auto activeID = [&cardState]() -> std::string {
        const auto* active = cardState.activeProposal.get().correctionProposal();
        return active ? active->id : "";
    };
    // Waits at most 2 seconds of the loop's clock (200 steps of 10 ms) and stops at the first
    // activation. Running on for a fixed time could pass the second activation as well and leave
    // nothing to see below.
    for (int i = 0; i < 200 && activeID() != picked.id; ++i) loop.advance(10ms);
    EXPECT_FALSE(cards.window.isVisible()) << "an open card closes";
    ASSERT_TRUE(cardState.activeProposal.get().correctionProposal()) << "active once the match is in view";
    EXPECT_EQ(cardState.activeProposal.get().correctionProposal()->id, picked.id);
    // Cleared by hand, because the match of the first activation would otherwise still be there
    // and satisfy the next checks without a second one.
    cardState.activeProposal.set(ProposalCardState::ActiveProposal::none());
    loop.advance(500ms);
    ASSERT_TRUE(cardState.activeProposal.get().correctionProposal()) << "and once more half a second later";
    EXPECT_EQ(cardState.activeProposal.get().correctionProposal()->id, picked.id);

    // The loop is not advanced afterwards, so the highlight has to go while the selection is being
    // set.
    state->selectedProposal.set(std::nullopt);
    EXPECT_TRUE(cardState.activeProposal.get().isNone()) << "clearing the selection clears the highlight";
}

TEST_F(EditorWritingAssistantViewTest, FixAllWritesEveryFixBeforeItsEvent) {
    checkEditor(u"This is an test of the the checker.");
    showTab();
    host->find("EditorAssistantAcceptAllButton")->tap();
    // Steps of 1 ms, up to 5 seconds, end at the first step that has the event. The text read next
    // is therefore the text at that moment, and a fix written later than the event would show up
    // as missing.
    for (int i = 0; i < 5000 && events(TrackerEvent::card_interaction).empty(); ++i) loop.advance(1ms);
    const auto sent = events(TrackerEvent::card_interaction);
    // Two mistakes are fixed, yet one event stands for the whole batch.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(simulated.text(node("editor")), u"This is a test of the checker.");
    EXPECT_EQ(*sent[0].properties,
              (Tracker::Properties{{"action", "accepted"}, {"actionSource", "accept_all_quick_fix"}}));
    EXPECT_EQ(sent[0].context, TrackerEventContext::suggestion_card);
    EXPECT_EQ(sent[0].appID, kEditorApp);
}

}  // namespace
}  // namespace Scribora::testing
