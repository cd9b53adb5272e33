// The toolbox over the selected sentences with the real checker and engine
// and the backend on loopback: which entries a user gets, what choosing one
// shows and sends, the way back and the feedback link.

#include "ToolCardFixture.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/proposal-cards/ProposalCardView.hpp"
#include "Scribora/selection-tools/CoreToolsMenu.hpp"
#include "platform/ui/Host.hpp"

namespace Scribora::testing {
namespace core_tools_menu_tests {

namespace ui = platform::ui;
using test_support::ScriptedResponse;

constexpr const char16_t* kToolboxSentences = u"The first sentence is here. Second one follows it. A third one ends.";
constexpr const char* kToolboxTranslatePath = "/api/utils/translate";

class CoreToolsMenuTest : public ToolCardTest {
protected:
    CoreToolsMenuTest() {
        // Signing in and installing the strings come before the check and before a view is built,
        // so the menu bodies in the tests find an account and real labels.
        SettingsScope::signIn("ada@example.com", "id-token-1");
        installLocalizedStringsInViewLayer();
        checkEditor(kToolboxSentences);
    }
    // The flag lives in the shared controller and the premium case sets it, so it is put back for
    // the tests that follow.
    ~CoreToolsMenuTest() override { AccountController::shared().isPremium = false; }

    // The rows of the list, by identifier, and their labels.
    std::vector<std::pair<std::string, std::string>> rows(ui::ViewHost& host, const std::vector<std::string>& ids) {
        std::vector<std::pair<std::string, std::string>> found;
        // Keeps the order of the host's elements, so comparing the result checks the order of the
        // rows as well as their labels. Only buttons count, which leaves out other elements that
        // carry one of the identifiers.
        for (const auto& e : host.elements())
            if (e.kind == ui::ViewKind::button && std::find(ids.begin(), ids.end(), e.identifier) != ids.end())
                found.emplace_back(e.identifier, e.text);
        return found;
    }
    std::vector<std::string> toolboxActions() const {
        std::vector<std::string> actions;
        for (const auto& e : eventsNamed(TrackerEvent::toolbox_interaction))
            actions.push_back(e.properties->at("action").get<std::string>() + "/" +
                              e.properties->at("actionSource").get<std::string>());
        return actions;
    }
    // The identifiers rows() looks for. "fix-grammar" is listed although no case expects it: were
    // it to appear as a row, the comparison would fail, whereas an identifier left out here would
    // go unnoticed.
    const std::vector<std::string> kEntries{"fix-grammar", "humanizer", "paraphrase", "translate", "shorten", "expand"};
};

TEST_F(CoreToolsMenuTest, EntriesAndLabelsFollowTheAccountAndTheNumberOfSentences) {
    struct Case {
        const char* name;
        bool premium;
        std::size_t first, last;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    // Premium adds the humanizer at the top and changes nothing else. With two sentences the
    // labels of paraphrase and translate change to the selection wording, while shorten and expand
    // keep theirs.
    const std::vector<Case> cases{
        {"free, one sentence", false, 1, 1,
         {{"paraphrase", "Rephrase"}, {"translate", "Translate"}, {"shorten", "Shorten"}, {"expand", "Expand"}}},
        {"premium, one sentence", true, 1, 1,
         {{"humanizer", localizedText("CoreToolsHumanize")}, {"paraphrase", "Rephrase"}, {"translate", "Translate"},
          {"shorten", "Shorten"}, {"expand", "Expand"}}},
        {"free, two sentences", false, 0, 1,
         {{"paraphrase", localizedText("CoreToolsParaphraseSelection")}, {"translate", localizedText("CoreToolsTranslateSelection")},
          {"shorten", "Shorten"}, {"expand", "Expand"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccountController::shared().isPremium = c.premium;
        openMenu(c.first, c.last);
        // A new menu and host for each case, so no row can be left over from the one before. The
        // menu comes first because the host's closure refers to it.
        CoreToolsMenu menu;
        ui::ViewHost host([&] { return menu.body(); }, {240, 400});
        loop.runUntilIdle();
        EXPECT_EQ(rows(host, kEntries), c.rows);
        // Checked apart from the rows: the tool is there even though none of these menus lists it.
        EXPECT_FALSE(menu.grammarFixTool->id.empty()) << "the server's grammar fix is available";
        EXPECT_TRUE(host.find(ui::Query::byIdentifier("feedback")));
    }
    EXPECT_EQ(toolboxActions().front(), "shown-ai-tool/opened-toolbox");
}

TEST_F(CoreToolsMenuTest, AChosenCardSurvivesReEvaluationsWithOneRequestAndBackShowsTheList) {
    server.respond("POST", kToolboxTranslatePath,
                   ScriptedResponse::json(nlohmann::json{{"data",
                                                          {{"translatedSentences", {{{"text", "Second one follows it."}, {"translation", "Der zweite folgt."}}}},
                                                           {"sourceLang", "English"},
                                                           {"targetLang", "German"}}}}
                                              .dump()));
    openMenu(1, 1);
    ProposalCardView card{ProposalCardState::shared()};
    ui::ViewHost host([&] { return card.body(); }, {400, 320});
    loop.runUntilIdle();
    ASSERT_TRUE(host.find(ui::Query::byIdentifier("translate")));
    host.find(ui::Query::byIdentifier("translate"))->tap();
    // Up to ten rounds, each waiting at most 250 ms for the request and then moving the loop's
    // time on by a second, so a delay on that clock can pass. The rounds stop as soon as the
    // server has recorded the request.
    for (int second = 0; second < 10 && server.requests("POST", kToolboxTranslatePath).empty(); ++second) {
        loop.runUntil([&] { return !server.requests("POST", kToolboxTranslatePath).empty(); }, std::chrono::milliseconds(250));
        loop.advance(1s);
    }
    loop.runUntil([&] { return host.find(ui::Query::byText("Der zweite folgt.")).has_value(); }, std::chrono::seconds(5));
    // Taken once the translation has been waited for, so a request added by the rounds below would
    // show as a difference.
    const auto requestsBefore = server.requests("POST", kToolboxTranslatePath).size();
    for (int round = 0; round < 10; ++round) {
        host.invalidate();
        host.update();
        loop.runUntilIdle();
    }
    EXPECT_TRUE(host.find(ui::Query::byIdentifier("CoreToolsTranslationCardView")));
    EXPECT_TRUE(host.find(ui::Query::byText("Der zweite folgt.")));
    EXPECT_EQ(server.requests("POST", kToolboxTranslatePath).size(), requestsBefore)
        << "one card state across the evaluations, asking nothing again";
    EXPECT_FALSE(host.find(ui::Query::byIdentifier("feedback"))) << "no footer under a card";

    host.find(ui::Query::byIdentifier("back"))->tap();
    loop.runUntilIdle();
    EXPECT_TRUE(host.find(ui::Query::byIdentifier("translate")));
    EXPECT_TRUE(host.find(ui::Query::byIdentifier("feedback")));
    const auto actions = toolboxActions();
    // Searched for anywhere in the list, because its place depends on the events around it, while
    // the way back must be the last event.
    EXPECT_NE(std::find(actions.begin(), actions.end(), "opened-translator/clicked-translator"), actions.end());
    EXPECT_EQ(actions.back(), "opened-toolbox/clicked-back");
}

TEST_F(CoreToolsMenuTest, TheFeedbackLinkOpensTheFormAndClosesTheCard) {
    openMenu(1, 1);
    std::vector<std::string> opened;
    CoreToolsMenu menu;
    // The opener is passed in, so the test records the address instead of opening it.
    menu.sendFeedback([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Without a configured form address the opener must not be called at all, yet the card closes
    // in both cases.
    EXPECT_EQ(opened.size(), AppConstants::feedbackFormURL() ? 1u : 0u);
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
}

}  // namespace core_tools_menu_tests
}  // namespace Scribora::testing
