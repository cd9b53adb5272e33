// The sidebar's proposal card as the user sees it: the sentence with the
// change in place, the replacement chips, the actions of an expanded card and
// the quick buttons of a hovered collapsed one.

#include "Scribora/web-editor/EditorAssistantProposalCard.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/web-editor/EditorAssistantState.hpp"
#include "platform/foundation/Bundle.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

// Builds a match by hand, without the checker. Bars mark the place of the match in the context,
// and an empty optional stands for a fix that has no value.
MXCore::TextError cardMatch(std::string id, std::vector<std::optional<std::string>> fixes,
                            std::string rule = "GRAMMAR_RULE") {
    MXCore::TextError match;
    match.id = std::move(id);
    match.rule.id = std::move(rule);
    match.originalPhrase = "an";
    match.contextPhrase = "This is |an| test.";
    match.shortDescription = "Article";
    match.language.code = "en-US";
    for (auto& fix : fixes) match.fixes.emplace_back(std::move(fix));
    return match;
}

TEST(EditorAssistantContextTextTest, TheMatchIsStruckThroughAndTheReplacementFollowsInBoldSuccessColour) {
    struct Case {
        const char* original;
        const char* context;
        std::optional<std::string> replacement;
        std::vector<std::string> runs;  // "~" struck, "*" the replacement
    };
    // The context is split at the original between bars. The replacement follows the struck text
    // with a space in front, so "an" and "a" give "~an" and "* a"; an insertion, with an empty
    // original, gets no space, and a missing replacement leaves the space alone. Without bars, or
    // with "|and|" where "|an|" is sought, the context stays one run, bars included.
    const Case cases[] = {
        {"an", "This is |an| test.", "a", {"This is ", "~an", "* a", " test."}},
        {"an", "This is an test.", "a", {"This is an test."}},
        {"an", "|an| test", std::nullopt, {"~an", "* ", " test"}},
        {"", "Hello|| world", ",", {"Hello", "~", "*,", " world"}},
        {"an", "A |and| an", "a", {"A |and| an"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        MXCore::TextError match;
        match.originalPhrase = c.original;
        match.contextPhrase = c.context;
        const auto text = editorAssistantContextText(match, c.replacement);
        std::vector<std::string> runs;
        for (const auto& run : text.runs()) {
            // The marks stack: a run both struck and bold would start with "*~" and equal none of
            // the expected ones.
            std::string shown = run.text;
            if (run.strikethrough) shown = "~" + shown;
            if (run.weight == ui::FontWeight::bold) {
                shown = "*" + shown;
                EXPECT_EQ(run.color, ui::Color::asset("color-text-success-bold"));
            }
            runs.push_back(shown);
        }
        EXPECT_EQ(runs, c.runs);
    }
}

// Hosts cards over matches made by hand, with a state of its own and neither controller nor
// checker.
class EditorAssistantProposalCardViewTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and not again for each test.
    static void SetUpTestSuite() {
        platform::foundation::Bundle::setMain(*platform::foundation::Bundle::open(SCRIBORA_APP_RESOURCES));
        installAssetCatalogue();
        installLocalizedStringsInViewLayer();
    }

    // The cards of `matches` in a column, as the writing tab lists them.
    void show(std::vector<MXCore::TextError> matches) {
        // Kept in a member, because the body runs again at later updates, when the argument is
        // gone.
        matches_ = std::move(matches);
        host.setBody([this] {
            ui::ViewList cards;
            for (const auto& match : matches_)
                cards.push_back(EditorAssistantProposalCard{appLogger("EditorAssistantProposalCard"), match,
                                                            ui::bind(state.selectedProposal)}
                                    .body()
                                    .id(match.id));
            // Watching the shared selection rebuilds the whole column, so a tap on one card also
            // redraws the others.
            return ui::VStack(ui::HorizontalAlignment::leading, 8, std::move(cards)).observe(state);
        });
        host.update();
    }
    std::vector<ui::Element> cards() { return host.findAll(ui::Query::byIdentifier("EditorAssistantProposalCard")); }
    // Texts of the visible chips, with the picked one marked, so one comparison covers order and
    // choice.
    std::vector<std::string> chips() {
        std::vector<std::string> texts;
        for (const auto& chip : host.findAll(ui::Query::byIdentifier("EditorAssistantFixOption")))
            texts.push_back(chip.text + (chip.value == "selected" ? " (selected)" : ""));
        return texts;
    }
    std::vector<std::string> contexts() {
        std::vector<std::string> texts;
        for (const auto& context : host.findAll(ui::Query::byIdentifier("EditorAssistantProposalContext")))
            texts.push_back(context.text);
        return texts;
    }
    // Looks the cards up anew and updates after the tap, so that the lookups that follow see its
    // result.
    void tapCard(std::size_t index) {
        ASSERT_GT(cards().size(), index);
        cards()[index].tap();
        host.update();
    }

    test_support::TemporaryHome home;
    platform::runtime::TestLoop loop;
    // Declared before the host, whose body reads it, so it outlives the host.
    EditorAssistantState state;
    ui::ViewHost host{[] { return ui::EmptyView(); }, {320, 600}};

private:
    std::vector<MXCore::TextError> matches_;
};

TEST_F(EditorAssistantProposalCardViewTest, ChipsShowOnlyForTwoOrMoreValuesAndTheFirstValueIsPicked) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> fixes;
        const char* collapsed;
        std::vector<std::string> chips;
        const char* expanded;
    };
    // The context is the runs joined: "an" followed by " a" reads "an a". Collapsed, a card shows
    // the first fix even if it has no value, which leaves two spaces; expanding picks the first
    // fix that has one, here "the". Of three values two become chips, and a single value gets
    // none.
    const Case cases[] = {
        {"three values", {"a", "the", "one"}, "This is an a test.", {"a (selected)", "the"}, "This is an a test."},
        {"one value", {"a"}, "This is an a test.", {}, "This is an a test."},
        {"first without a value", {std::nullopt, "the"}, "This is an  test.", {}, "This is an the test."},
        {"no fixes", {}, "This is an  test.", {}, "This is an  test."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.selectedProposal.set(std::nullopt);
        // The case name serves as the match id, so each case has a card of its own.
        show({cardMatch(c.name, c.fixes)});
        EXPECT_THAT(contexts(), ElementsAre(c.collapsed));
        EXPECT_TRUE(chips().empty()) << "a collapsed card has no chips";
        tapCard(0);
        EXPECT_EQ(cards()[0].value, "expanded");
        EXPECT_EQ(chips(), c.chips);
        EXPECT_THAT(contexts(), ElementsAre(c.expanded));
    }
}

TEST_F(EditorAssistantProposalCardViewTest, APickedChipSurvivesCollapsingAndExpandingPicksTheFirstAgain) {
    show({cardMatch("E1", {"a", "the"})});
    tapCard(0);
    // The second chip, "the"; the pick shows in the sentence after the update.
    host.findAll(ui::Query::byIdentifier("EditorAssistantFixOption"))[1].tap();
    host.update();
    EXPECT_EQ(chips(), (std::vector<std::string>{"a", "the (selected)"}));
    EXPECT_THAT(contexts(), ElementsAre("This is an the test."));
    tapCard(0);
    EXPECT_EQ(cards()[0].value, "collapsed");
    EXPECT_FALSE(state.selectedProposal.get());
    EXPECT_THAT(contexts(), ElementsAre("This is an the test.")) << "the collapsed card keeps the pick";
    // Expanding starts over with the first value, so the earlier pick of "the" is lost here.
    tapCard(0);
    EXPECT_EQ(chips(), (std::vector<std::string>{"a (selected)", "the"}));
}

TEST_F(EditorAssistantProposalCardViewTest, OnlyAnExpandedSpellingCardOffersTheDictionary) {
    struct Case {
        const char* rule;
        bool dictionary;
    };
    // The rule id has to match exactly: a different id and the lower-case form get no button.
    for (const Case c : {Case{"SPELLING_RULE", true}, Case{"MORFOLOGIK_RULE_EN_US", false}, Case{"spelling_rule", false}}) {
        SCOPED_TRACE(c.rule);
        state.selectedProposal.set(std::nullopt);
        show({cardMatch(c.rule, {"a"}, c.rule)});
        EXPECT_FALSE(host.find("EditorAssistantAccept"));
        tapCard(0);
        EXPECT_TRUE(host.find("EditorAssistantAccept"));
        EXPECT_TRUE(host.find("EditorAssistantIgnore"));
        const auto dictionary = host.find("EditorAssistantAddToDictionary");
        EXPECT_EQ(dictionary.has_value(), c.dictionary);
        if (dictionary) {
            EXPECT_EQ(dictionary->help, "Add to dictionary");
        }
    }
}

TEST_F(EditorAssistantProposalCardViewTest, QuickButtonsShowOnlyOnAHoveredCollapsedCard) {
    show({cardMatch("E1", {"a"})});
    EXPECT_FALSE(host.find("icon_tick_outline"));
    cards()[0].hover();
    host.update();
    EXPECT_TRUE(host.find("icon_tick_outline"));
    EXPECT_TRUE(host.find("icon_bin"));
    // The pointer is still over the card, so it is the expanding that removes the buttons.
    tapCard(0);
    EXPECT_FALSE(host.find("icon_tick_outline")) << "an expanded card has its action row instead";
    // The pointer leaves while the card is expanded; collapsing it then must not bring the buttons
    // back.
    host.mouseExited();
    tapCard(0);
    EXPECT_FALSE(host.find("icon_tick_outline")) << "the pointer left";
}

TEST_F(EditorAssistantProposalCardViewTest, ExpandingOneCardCollapsesTheOther) {
    show({cardMatch("E1", {"a"}), cardMatch("E2", {"the"})});
    tapCard(0);
    // The selection holds one match at most, so picking E2 drops E1 without a tap on it.
    tapCard(1);
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_EQ(cards()[0].value, "collapsed");
    EXPECT_EQ(cards()[1].value, "expanded");
    EXPECT_EQ(state.selectedProposal.get()->id, "E2");
    // One action row in the whole column, the one of E2.
    EXPECT_EQ(host.findAll(ui::Query::byIdentifier("EditorAssistantAccept")).size(), 1u);
}

}  // namespace
}  // namespace Scribora::testing
