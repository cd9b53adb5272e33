/*
 * Renders correction cards in a view host and checks the texts of their rows, the diff pieces
 * behind those texts and what each tap sets off. The fixture keeps one current host:
 * host(proposal) replaces it, and the row and text helpers read the one made last. A tap goes from
 * a label or row found in the host through the card to the shared CorrectionActions, whose
 * closures several tests replace with recorders and the base fixture resets afterwards. What a tap
 * starts has finished only once the loop has run until idle, so the assertions come after that
 * call.
 */
#include "Scribora/proposal-cards/CorrectionCardView.hpp"
#include "Scribora/proposal-cards/tests/CardTestSupport.hpp"
#include "Scribora/account/AccountController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Scribora {
namespace correction_card_tests {

using platform::ui::Query;
using platform::ui::ViewHost;
using ::testing::HasSubstr;
using ::testing::Not;
using Piece = CorrectionItemView::Piece;
using MXCore::CoreReplacementProposal;
using MXCore::TextDiff;

// Keeps the argument order. A std::nullopt becomes an entry without a value, so {std::nullopt,
// "b"} gives two entries of which only the second can be shown.
std::vector<CoreReplacementProposal> replacements(std::initializer_list<std::optional<std::string>> values) {
    std::vector<CoreReplacementProposal> list;
    for (const auto& value : values) list.emplace_back(value);
    return list;
}

// Without the second argument, added stays empty rather than false: diff("defin") is unmarked
// text, diff("i", true) an insertion.
TextDiff diff(std::optional<std::string> value, std::optional<bool> added = std::nullopt) {
    TextDiff d;
    d.value = std::move(value);
    d.added = added;
    return d;
}

// A test must call host() before rowTexts() or shows(), since both dereference host_, which starts
// out null.
class CorrectionCardTest : public testing::CardTest {
protected:
    // The card hosted as the panel would, 240 points wide.
    ViewHost& host(const CorrectionProposal& proposal, int limit = 3) {
        // The lambda captures the proposal and the limit by value, so the body can be built again
        // after the caller has changed its own proposal, as the loops below do.
        host_ = std::make_unique<ViewHost>([proposal, limit] { return CorrectionCardView{proposal, limit}.body(); },
                                           platform::ui::Size{240, 400});
        host_->update();
        return *host_;
    }
    // A row's text includes its category line where it has one, hence "Grammar a" for the first
    // row and plain "b" for the second.
    std::vector<std::string> rowTexts() {
        std::vector<std::string> texts;
        for (const auto& row : host_->findAll(Query::byIdentifier("CorrectionItemView"))) texts.push_back(row.text);
        return texts;
    }
    bool shows(const std::string& text) { return host_->findText(text).has_value(); }

    std::unique_ptr<ViewHost> host_;
};

// The limit counts entries before those without a value are dropped: with the default of 3, three
// empty entries followed by "d" give no row at all, although "d" has a value.
TEST_F(CorrectionCardTest, RowsAreTheFirstReplacementsWithValuesUpToTheLimit) {
    auto proposal = spellingCorrection();
    proposal.title = "Grammar";
    struct Case {
        const char* name;
        std::vector<CoreReplacementProposal> replacements;
        std::vector<std::string> rows;
        // Expected only for an empty replacement list. A list whose first three entries lack
        // values shows neither rows nor the message.
        bool titleAndMessage;
    };
    const Case cases[] = {
        {"five replacements", replacements({"a", "b", "c", "d", "e"}), {"Grammar a", "b", "c"}, false},
        {"none: title and message", {}, {}, true},
        {"the first three without values", replacements({std::nullopt, std::nullopt, std::nullopt, "d"}), {}, false},
        {"the first without value: no category line", replacements({std::nullopt, "b"}), {"b"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proposal.replacements = c.replacements;
        host(proposal);
        EXPECT_EQ(rowTexts(), c.rows);
        EXPECT_EQ(shows("Possible spelling mistake."), c.titleAndMessage);
        // Ignore has to be there in each case, even when there is no row to tap.
        EXPECT_TRUE(host_->findLabel("Ignore"));
    }
    // The loop ends on a proposal with a row, so the message is hosted again before its font and
    // line limit are read from the dump.
    proposal.replacements = {};
    host(proposal);
    EXPECT_THAT(host_->dump(), HasSubstr("Text \"Possible spelling mistake.\" (Open Sans 14 regular)"));
    EXPECT_THAT(host_->dump(), HasSubstr(".lineLimit(3)"));
}

// In a Piece the flag has three states: true is removed, false is inserted, empty is kept.
TEST_F(CorrectionCardTest, TheChangeShowsWhatIsInsertedRemovedOrKept) {
    CorrectionProposal proposal;
    proposal.text = "  ";
    struct Case {
        const char* name;
        std::vector<TextDiff> diffs;
        std::string replacement;
        std::vector<Piece> pieces;
    };
    // The engine's diff of the first replacement, present or not, never decides another row's pieces.
    const std::vector<TextDiff> engine{diff("defin"), diff("a"), diff("i", true), diff("tely")};
    // These proposals carry no diffs, so a row holds the replacement alone: "," gives one inserted
    // piece and none for the two spaces it replaces. Spaces and tabs count as blank and turn the
    // row into a deletion, which shows the erroneous text instead.
    const Case cases[] = {
        {"blanks delete the erroneous text", {}, " \t ", {{"  ", true}}},
        {"empty deletes it too", {}, "", {{"  ", true}}},
        {"a comma is inserted untrimmed", {}, ",", {{",", false}}},
        {"a line break is not a blank", {}, "\n", {{"\n", false}}},
    };
    // The expected pieces are what a shared beginning and a shared end leave over. "definately"
    // and "defiantly" share "defi" and "ly", so "nate" is removed and "ant" inserted. Parts that
    // come out empty give no piece, which is why an unchanged word is a single kept one.
    const struct {
        const char* replacement;
        std::vector<Piece> pieces;
    } ownDiffs[] = {
        {"definitely", {{"defin", {}}, {"a", true}, {"i", false}, {"tely", {}}}},
        {"defiantly", {{"defi", {}}, {"nate", true}, {"ant", false}, {"ly", {}}}},
        {"definately", {{"definately", {}}}},
        {"definate", {{"definate", {}}, {"ly", true}}},
        {"indefinately", {{"in", false}, {"definately", {}}}},
        // A shared lead byte does not split a character.
        {"defin\u00e9tely", {{"defin", {}}, {"a", true}, {"\u00e9", false}, {"tely", {}}}},
    };
    for (const auto& own : ownDiffs) {
        SCOPED_TRACE(own.replacement);
        CorrectionProposal definately;
        definately.text = "definately";
        definately.textDiffs = engine;
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // the macro's arguments.
        EXPECT_EQ((CorrectionItemView{definately, own.replacement, std::nullopt}.pieces()), own.pieces);
    }
    // In UTF-8 the two accented letters are C3 A9 and C3 A8. A comparison by bytes would keep the
    // C3 and leave half a character in each piece, so the whole letter has to be swapped.
    CorrectionProposal accented;
    accented.text = "caf\u00e9";
    accented.textDiffs = engine;
    EXPECT_EQ((CorrectionItemView{accented, "caf\u00e8", std::nullopt}.pieces()),
              (std::vector<Piece>{{"caf", {}}, {"\u00e9", true}, {"\u00e8", false}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proposal.textDiffs = c.diffs;
        EXPECT_EQ((CorrectionItemView{proposal, c.replacement, std::nullopt}.pieces()), c.pieces);
    }
}

// Ties display to effect: for each row, the pieces that are not removed must spell exactly the
// string handed to apply when that row is tapped.
TEST_F(CorrectionCardTest, EveryRowReadsAsWhatItsClickWrites) {
    auto proposal = spellingCorrection();
    proposal.text = "definately";
    proposal.replacements = replacements({"definitely", "defiantly", "definably"});
    proposal.textDiffs = {diff("defin"), diff("a"), diff("i", true), diff("tely")};
    std::vector<std::string> written;
    CorrectionActions::shared().apply = [&](const CorrectionProposal&, const std::string& replacement) {
        written.push_back(replacement);
        // The inner lambda captures nothing on purpose: its closure object is gone at the end of
        // the statement, while the coroutine it started may still have to run.
        return platform::runtime::Task<void>([]() -> platform::runtime::Task<void> { co_return; }());
    };
    host(proposal);
    const auto rows = host_->findAll(Query::byIdentifier("CorrectionItemView"));
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::string> distinct;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(n);
        // A new host for each round lets the tap land on a card that has not been used yet. The
        // rows found earlier belong to a replaced host, so only their stored text is read from
        // here on.
        host(proposal);
        host_->findAll(Query::byIdentifier("CorrectionItemView"))[n].tap();
        loop.runUntilIdle();
        ASSERT_EQ(written.size(), n + 1);
        // The row reads as its kept and inserted pieces, and those make what it wrote.
        std::string reads, shown;
        for (const auto& piece : CorrectionItemView{proposal, written.back(), std::nullopt}.pieces()) {
            if (piece.removed != true) reads += piece.text;
            // Mirrors how a row's text joins its pieces with single spaces, "defin a i tely" for
            // the first. The first row also has a category line in front, hence the comparison of
            // the ending only.
            shown += (shown.empty() ? "" : " ") + piece.text;
        }
        EXPECT_EQ(reads, written.back());
        EXPECT_THAT(rows[n].text, ::testing::EndsWith(shown));
        distinct.insert(rows[n].text);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"definitely", "defiantly", "definably"}));
    // Had the rows all been drawn from the one engine diff, their texts would coincide; three
    // distinct ones rule that out.
    EXPECT_EQ(distinct.size(), 3u);
}

// The limit lies between two and three characters and counts characters, not bytes: "é!" takes at
// least three bytes in UTF-8 and is boxed, "abc" is not. Kept text gets no box however short it
// is.
TEST_F(CorrectionCardTest, OnlyShortInsertedOrRemovedPiecesAreBoxed) {
    struct Case {
        std::string text;
        std::optional<bool> removed;
        const char* box;  // the box's stroke, or none
    };
    const Case cases[] = {
        {",", false, "stroke(asset(color-text-selected), 0.5)"},
        {"  ", true, "stroke(asset(color-accent1-default), 0.5)"},
        {"", false, "stroke(asset(color-text-selected), 0.5)"},
        {"é!", true, "stroke(asset(color-accent1-default), 0.5)"},
        {"abc", false, nullptr},
        {",", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ViewHost box([c] { return CorrectionItemView::diffPartView(c.text, c.removed); });
        box.update();
        if (c.box) {
            EXPECT_THAT(box.dump(), HasSubstr(c.box));
            EXPECT_THAT(box.dump(), HasSubstr(".padding(2,4,2,4)"));
        } else {
            EXPECT_THAT(box.dump(), Not(HasSubstr("overlay")));
        }
    }
}

// The rule identifier is compared with its case, so "spelling_rule" does not count as a spelling
// match. A proposal without a core match must be handled too, as there is then no rule to look at.
TEST_F(CorrectionCardTest, AddToDictionaryOnlyForSpellingMatches) {
    auto proposal = spellingCorrection();
    host(proposal);
    EXPECT_TRUE(host_->findLabel("Add to dictionary"));
    proposal.coreProposal->rule.id = "spelling_rule";
    host(proposal);
    EXPECT_FALSE(host_->findLabel("Add to dictionary"));
    proposal.coreProposal.reset();
    host(proposal);
    EXPECT_FALSE(host_->findLabel("Add to dictionary"));
}

TEST_F(CorrectionCardTest, MoreNamesTheProductWhereTheBrandPlaceholderStands) {
    host(spellingCorrection());
    EXPECT_TRUE(host_->findLabel("More from Scribora"));
    // The scripted string holds the brand placeholder twice and a foreign one once, to show that
    // both occurrences are replaced and other placeholders stay as they are.
    platform::ui::setLocalizedStringResolver([](const std::string& key) -> std::optional<std::string> {
        if (key == "ErrorCardActionMore") return "%{brand}: %{other} %{brand}";
        return std::nullopt;
    });
    EXPECT_EQ(moreActionLabel(), "Scribora: %{other} Scribora");
    // The resolver is shared by all views and otherwise installed once per suite, so later tests
    // would read the scripted string if it were not put back.
    installLocalizedStringsInViewLayer();
}

// The order under test is close, act, report. It is read from inside the action: by then the card
// must be gone and the event count still unchanged.
TEST_F(CorrectionCardTest, EachActionClosesTheCardActsThenReportsIt) {
    focusOn("com.example.Writer");
    const auto proposal = spellingCorrection();
    // What each action found when it reached text insertion.
    struct Seen {
        bool cardOpen;
        std::size_t events;
    };
    std::vector<Seen> seen;
    const auto note = [&] {
        // Either sign of an open card counts, the active proposal or the visible window, so both
        // must have been cleared before the action runs.
        seen.push_back({!cardState.activeProposal->isNone() || controller.window.isVisible(),
                        events(TrackerEvent::card_interaction).size()});
    };
    auto& actions = CorrectionActions::shared();
    actions.ignore = [&](const CorrectionProposal&) { note(); };
    actions.addToDictionary = [&](const std::string& word) {
        EXPECT_EQ(word, "Short");
        note();
    };
    actions.apply = [&](const CorrectionProposal& applied, const std::string& replacement) {
        EXPECT_EQ(applied.id, "E1");
        EXPECT_EQ(replacement, "Shorts");
        note();
        return platform::runtime::Task<void>([]() -> platform::runtime::Task<void> { co_return; }());
    };
    struct Case {
        const char* tap;
        const char* action;
        const char* source;
    };
    const Case cases[] = {
        {"Shorts", "accepted", "accept_individual_expanded"},
        {"Ignore", "ignored", "ignored_individual_expanded"},
        {"Add to dictionary", "add-to-dictionary", "clicked-add-to-dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        controller.showCorrectionCard(proposal);
        // Counted after the card is shown, so that events sent by showing it are not taken for the
        // action's own.
        const auto before = events(TrackerEvent::card_interaction).size();
        host(proposal);
        auto target = host_->findLabel(c.tap);
        // The replacement row is looked up by its whole text, category line and value, when no
        // label matches: "Spelling Shorts".
        if (!target) target = host_->find(Query::byText(std::string("Spelling ") + c.tap));
        ASSERT_TRUE(target) << host_->dump();
        target->tap();
        loop.runUntilIdle();
        ASSERT_FALSE(seen.empty());
        EXPECT_FALSE(seen.back().cardOpen);
        EXPECT_EQ(seen.back().events, before);
        const auto sent = events(TrackerEvent::card_interaction);
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().properties->at("action"), c.action);
        EXPECT_EQ(sent.back().properties->at("actionSource"), c.source);
        EXPECT_EQ(sent.back().properties->at("editorId"), "editor-1");
        EXPECT_EQ(sent.back().appID, "com.example.Writer");
    }
}

TEST_F(CorrectionCardTest, MoreOpensTheAssistantAndLeavesTheCardOpen) {
    auto& assistant = EditorAssistantController::shared();
    assistant.resetForTesting();
    AccountController::shared().isLoggedIn.set(true);
    const auto proposal = spellingCorrection();
    controller.showCorrectionCard(proposal);
    const auto before = tracker->events().size();
    host(proposal);
    host_->findLabel("More from Scribora")->tap();
    loop.runUntilIdle();
    EXPECT_TRUE(assistant.floatingWindow().isVisible());
    EXPECT_TRUE(controller.window.isVisible());
    EXPECT_NE(cardState.activeProposal->correctionProposal(), nullptr);
    // The sidebar's opening is the one event; the card sends none of its own.
    ASSERT_EQ(tracker->events().size(), before + 1);
    EXPECT_EQ(tracker->events().back().event, TrackerEvent::sidebar_interaction);
    EXPECT_EQ(tracker->events().back().properties->at("actionSource"), "correction-card");
    // The assistant and the account are shared objects that the base fixture does not restore, so
    // the test returns both to their resting state itself.
    assistant.resetForTesting();
    AccountController::shared().isLoggedIn.set(false);
}

}  // namespace correction_card_tests
}  // namespace Scribora
