// The paraphrasing and translation cards as the user sees them, over real
// card states: the real checker and engine, the backend on loopback.

#include "ToolCardFixture.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardView.hpp"
#include "Scribora/selection-tools/CoreToolsTranslationCardView.hpp"
#include "Scribora/selection-tools/TranslationCardState.hpp"
#include "platform/ui/Host.hpp"

#include <unicode/locid.h>

namespace Scribora::testing {
namespace paraphrasing_and_translation_card_view_tests {

namespace ui = platform::ui;
using test_support::ScriptedResponse;

// The second sentence starts at offset 28 (27 characters and a space) and is 22 long, so it ends
// at 50. Both tests expect these numbers in their events: changing the text means changing them
// too.
constexpr const char16_t* kCardViewSentences = u"The first sentence is here. Second one follows it. A third one ends.";

// Each test begins with the editor checked and the second sentence open in the toolbox. It then
// scripts the backend's answer, makes a card state, settles it and draws the card over it in a
// host, so the view, the state and the recorded event can be compared.
class ToolCardViewsOnStateTest : public ToolCardTest {
protected:
    ToolCardViewsOnStateTest() {
        SettingsScope::signIn("ada@example.com", "id-token-1");
        // The cache is reached through the class, not a test's own object, so a paraphrase kept
        // from an earlier test could otherwise answer for the same sentence.
        CoreToolsParaphrasingCardState::paraphrasingCache().clear();
        checkEditor(kCardViewSentences);
        // This has to follow checkEditor, which waits for the sentences that the indexes point
        // into. First and last are both 1, so the card works on the second sentence alone.
        openMenu(1, 1);
    }
    // The account controller is shared by the whole run, so its premium flag is cleared before the
    // next test.
    ~ToolCardViewsOnStateTest() override { AccountController::shared().isPremium = false; }

    // Waits for the status to leave Loading, for at most 30 rounds. A round gives an answer up to
    // 250 ms to arrive and, if none came, moves the loop's clock on by a second so that timed work
    // gets its turn. It is a template because the two cards have different state types.
    template <class State>
    void settle(const State& card) {
        const auto done = [&] { return !card.status->template is<CoreToolStatus::Loading>(); };
        for (int second = 0; second < 30 && !done(); ++second) {
            loop.runUntil(done, std::chrono::milliseconds(250));
            if (!done()) loop.advance(1s);
        }
        EXPECT_TRUE(done());
        loop.runUntilIdle();
    }
    bool enabled(ui::ViewHost& host, const char* identifier) { return host.find(ui::Query::byIdentifier(identifier))->isEnabled; }
    // The result follows the order of the view tree, not of the identities passed in, so comparing
    // it with a list checks the layout order too. Menu entries are left out.
    std::vector<std::string> rowItems(ui::ViewHost& host, const std::vector<std::string>& identities) {
        std::vector<std::string> shown;
        for (const auto& e : host.elements()) {
            if (e.kind == ui::ViewKind::button && !e.inMenu &&
                std::find(identities.begin(), identities.end(), e.identifier) != identities.end())
                shown.push_back(e.identifier);
        }
        return shown;
    }
};

TEST_F(ToolCardViewsOnStateTest, TheParaphrasingCardPicksModesInItsHeaderAndCountsEachShownParaphrase) {
    // The answer is scripted before the state is made, so a request that starts with the state
    // already finds it.
    server.respond("POST", "/engine/v1/ai-command",
                   ScriptedResponse::json(nlohmann::json{{"suggestions", {{{"id", "1"}, {"texts", {{{"text", "The second follows."}}}}}}},
                                                         {"statusCode", 200}}
                                              .dump()));
    auto state = CoreToolsParaphrasingCardState::make();
    settle(*state);
    ASSERT_TRUE(state->status->is<CoreToolStatus::Proposal>()) << state->status->description();
    // The closure reads the state again whenever the body is built, so the state has to outlive
    // the host.
    ui::ViewHost host([&] { return CoreToolsParaphrasingCardView{*state, [] {}}.body(); }, {400, 260});
    loop.advance(1s);
    std::vector<std::string> modes;
    for (const auto& mode : state->availableModes.get()) modes.push_back(mode.id);
    // Four modes would not do: a selector with three places keeps a single extra item in its row,
    // and "more" appears from the fifth on.
    ASSERT_GT(modes.size(), 4u);
    EXPECT_EQ(rowItems(host, modes), std::vector<std::string>(modes.begin(), modes.begin() + 3));
    EXPECT_TRUE(host.find(ui::Query::byIdentifier("more")));
    EXPECT_TRUE(enabled(host, "copy"));
    EXPECT_TRUE(enabled(host, "apply"));
    const auto submitted = eventsNamed(TrackerEvent::pphr_interaction);
    ASSERT_EQ(submitted.size(), 1u);
    const auto& properties = *submitted[0].properties;
    EXPECT_EQ(properties.at("action"), "submitted-sentence");
    EXPECT_EQ(properties.at("actionSource"), "clicked-paraphraser");
    EXPECT_EQ(properties.at("sentenceStartIndex"), 28);
    EXPECT_EQ(properties.at("sentenceEndIndex"), 22) << "the paraphrasing events send the length";
    EXPECT_EQ(properties.at("mode"), std::string(state->selectedMode->serverName()));

    // A mode picked in the header goes into the state.
    host.find(ui::Query::byIdentifier(modes[1]))->tap();
    EXPECT_EQ(state->selectedMode->id, modes[1]);

    // The humanizer's one fixed mode: one button, no More.
    state->setFixedModes(std::vector<ParaphrasingMode>{ParaphrasingMode::natural()});
    loop.runUntilIdle();
    EXPECT_EQ(rowItems(host, {"natural"}), std::vector<std::string>{"natural"});
    EXPECT_FALSE(host.find(ui::Query::byIdentifier("more")));
}

TEST_F(ToolCardViewsOnStateTest, TheTranslationCardNamesLanguagesInTheUsersLocaleAndSendsCodesInItsEvent) {
    // ICU calls do nothing when handed a code that already holds a failure, so it must start as
    // U_ZERO_ERROR.
    UErrorCode error = U_ZERO_ERROR;
    const icu::Locale before = icu::Locale::getDefault();
    // The default locale belongs to the whole process. It is switched before the state and the
    // view exist, so names made by either come out in German.
    icu::Locale::setDefault(icu::Locale("de"), error);
    server.respond("POST", "/api/utils/translate",
                   ScriptedResponse::json(nlohmann::json{{"data",
                                                          {{"translatedSentences", {{{"text", "Second one follows it."}, {"translation", "Der zweite folgt."}}}},
                                                           {"sourceLang", "English"},
                                                           {"targetLang", "German"}}}}
                                              .dump()));
    auto state = TranslationCardState::make();
    settle(*state);
    ui::ViewHost host([&] { return CoreToolsTranslationCardView{*state, [] {}}.body(); }, {400, 260});
    loop.advance(1s);
    // The scripted answer holds no such word, so the name has to come from the card's own language
    // list.
    EXPECT_TRUE(host.find(ui::Query::byText("Französisch"))) << host.dump();
    ASSERT_TRUE(state->status->is<CoreToolStatus::Proposal>()) << state->status->description();
    EXPECT_TRUE(enabled(host, "apply"));
    const auto submitted = eventsNamed(TrackerEvent::tltr_interaction);
    ASSERT_EQ(submitted.size(), 1u);
    const auto& properties = *submitted[0].properties;
    EXPECT_EQ(properties.at("destinationLanguage"), std::string(state->targetLanguage->code()));
    // The backend answered with the name "English"; the event must carry the code instead.
    EXPECT_EQ(properties.at("sourceLanguage"), "en");
    EXPECT_EQ(properties.at("sentenceStartIndex"), 28);
    // Here the end is an offset in the text, 28 + 22 = 50, unlike the length in the paraphrasing
    // event.
    EXPECT_EQ(properties.at("sentenceEndIndex"), 50);
    icu::Locale::setDefault(before, error);
}

}  // namespace paraphrasing_and_translation_card_view_tests
}  // namespace Scribora::testing
