/*
 * Drives the paraphrasing card's state against the checker and a scripted backend, and reads the
 * outcome from its status, its modes, the stored settings, the log and the tracker. Account,
 * checked text, open menu, detected language and server answer are set up first, because making a
 * card starts its runs at once. Those runs can overlap, so the tests wait for the status to leave
 * Loading and, where it matters, count finished runs in the log. The paraphrasing cache and the
 * settings are shared between cards, so a later card sees what an earlier one left.
 */
#include "ToolCardFixture.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Text.hpp"

#include <future>

namespace Scribora::testing {
namespace paraphrasing_card_state_tests {

using DetectionResult = LanguageDetector::DetectionResult;
using test_support::ScriptedResponse;
using State = CoreToolsParaphrasingCardState;

constexpr const char* kParaphrasingAICommandPath = "/engine/v1/ai-command";
constexpr const char16_t* kParaphrasingSentences = u"The first sentence is here. Second one follows it. A third one ends.";

std::string paraphraseAnswer(const std::string& text) {
    return nlohmann::json{{"suggestions", {{{"id", "1"}, {"texts", {{{"text", text}}}}}}}, {"statusCode", 200}}.dump();
}

std::vector<std::string> modeIDs(const std::vector<ParaphrasingMode>& modes) {
    std::vector<std::string> ids;
    for (const auto& mode : modes) ids.push_back(mode.id);
    return ids;
}

class ParaphrasingCardStateTest : public ToolCardTest {
protected:
    ParaphrasingCardStateTest() {
        // The cache is static and outlives the cards, so a paraphrase from an earlier test would
        // otherwise be served here without a request.
        State::paraphrasingCache().clear();
        signIn(false);
    }
    ~ParaphrasingCardStateTest() override { AccountController::shared().isPremium = false; }

    // The engine learns the account when it checks; the limits read the controller.
    void signIn(bool premium) {
        SettingsScope::signIn("ada@example.com", "id-token-1", premium);
        AccountController::shared().isPremium = premium;
    }
    void answerParaphrase(const std::string& text, int status = 200) {
        server.respond("POST", kParaphrasingAICommandPath, ScriptedResponse::json(paraphraseAnswer(text), status));
    }
    std::size_t paraphraseRequests() const { return server.requests("POST", kParaphrasingAICommandPath).size(); }
    // Runs that got their paraphrase, from the engine or the cache.
    std::size_t servedRuns() const {
        // A finished run is recognised by one of two log lines, one for an answer from the engine
        // and one for the cache. The count covers the log since its last clear(), so tests clear
        // it just before making the card.
        std::size_t count = 0;
        for (const auto& message : logs.messages()) {
            if (message.find("> RETURNS: ") != std::string::npos ||
                message.find("> Did NOT send request: loaded paraphrasing from cache.") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
    // Settled means that the status has left Loading, not that both runs of the creation are over;
    // a test that needs that waits for servedRuns() as well.
    std::shared_ptr<State> makeSettled() {
        auto made = State::make();
        settleState(*made);
        return made;
    }
    void settleState(const State& card) {
        EXPECT_TRUE(loop.runUntil([&] { return !card.status->is<CoreToolStatus::Loading>(); }));
        loop.runUntilIdle();
    }
    void openOnSecond() {
        // ASSERT_EQ can only be used in a function returning void, so this is a helper to call and
        // not part of the constructor. Three sentences make index 1 the middle one, "Second one
        // follows it."
        checkEditor(kParaphrasingSentences);
        ASSERT_EQ(Checker::shared().sentenceRanges->size(), 3u);
        openMenu(1, 1);
    }
    static ParaphrasingMode mode(const char* id) { return *ParaphrasingMode::withID(id); }
    std::optional<std::string> storedSelectedMode() const {
        return SettingsStore::shared().defaults().string(SettingsKey::lastSelectedParaphrasingMode);
    }
};

TEST_F(ParaphrasingCardStateTest, ParaphrasesTheSelectionAndServesEachModeOnceFromTheCache) {
    openOnSecond();
    answerParaphrase("The second one comes next.");
    logs.clear();
    auto card = makeSettled();
    EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("Second one follows it.", "The second one comes next."));
    // The creation's two runs overlap: the second may ask again.
    EXPECT_TRUE(loop.runUntil([&] { return servedRuns() == 2; }));
    EXPECT_GE(paraphraseRequests(), 1u);
    EXPECT_EQ(card->selectedMode->id, "general");
    EXPECT_EQ(modeIDs(card->availableModes.get()),
              (std::vector<std::string>{"general", "paraphrase", "natural", "formality", "shortened", "simplicity",
                                        "creative", "expanded", "academic"}));

    // Requests are compared with this count from here on, because the creation may have sent one
    // or two.
    const auto before = paraphraseRequests();
    // From now on the server gives a different text, so the old one can only come from the cache
    // when "general" is chosen again below.
    answerParaphrase("Next comes the second one.");
    card->selectMode(mode("paraphrase"));
    settleState(*card);
    EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("Second one follows it.", "Next comes the second one."));
    EXPECT_EQ(paraphraseRequests(), before + 1);

    logs.clear();
    card->selectMode(mode("general"));
    settleState(*card);
    EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("Second one follows it.", "The second one comes next."));
    EXPECT_EQ(paraphraseRequests(), before + 1);
    EXPECT_TRUE(logs.contains("> Did NOT send request: loaded paraphrasing from cache."));

    // A card made later in the run finds it too.
    auto later = makeSettled();
    // The later card starts on "general", the mode chosen last, and the cache belongs to the
    // class, so no request is added even though the server would now answer otherwise.
    EXPECT_EQ(later->status.get(), CoreToolStatus::proposal("Second one follows it.", "The second one comes next."));
    EXPECT_EQ(paraphraseRequests(), before + 1);
}

TEST_F(ParaphrasingCardStateTest, TheLimitsHoldForFreeAndPremiumUsers) {
    // The phrase has 24 characters, so 50 copies reach 1200, enough for the longest case of 1001.
    // The ranges may cut it anywhere, as 350 does in the fifteenth copy.
    std::u16string longText;
    while (longText.size() < 1200) longText += u"The cat sat on the mat. ";
    struct Case {
        std::int64_t length;
        bool premium;
        CoreToolStatus status;
        std::size_t requests;
    };
    const auto paraphrased = [&](std::int64_t length) {
        return CoreToolStatus::proposal(platform::foundation::toUtf8(longText.substr(0, length)), "Paraphrased.");
    };
    // Both limits are inclusive: 350 and 1000 still pass. At 1001 a free user gets the premium
    // status and not the free one, so the higher limit takes precedence when both are exceeded.
    const Case cases[] = {
        {350, false, paraphrased(350), 1},
        {351, false, CoreToolStatus::freeUserCharactersLimitReached(), 0},
        {1000, true, paraphrased(1000), 1},
        {1001, true, CoreToolStatus::premiumCharactersLimitReached(), 0},
        {1001, false, CoreToolStatus::premiumCharactersLimitReached(), 0},
    };
    answerParaphrase("Paraphrased.");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.premium ? " premium" : " free"));
        signIn(c.premium);
        checkEditor(longText);
        openMenu({SentenceRange::make({0, c.length})});
        const auto before = paraphraseRequests();
        auto card = makeSettled();
        EXPECT_EQ(card->status.get(), c.status);
        // Only whether a request went out is compared, as a new card may send one or two. The two
        // texts that pass differ in length, so neither is served from the other's cache entry.
        EXPECT_EQ(paraphraseRequests() > before, c.requests > 0);
    }
}

TEST_F(ParaphrasingCardStateTest, StoredOrdersComeFirstAndAModeChosenFromTheBackMovesThird) {
    // Without the first "academic" this leaves shortened, academic, creative, formality; the five
    // modes not stored follow in their usual order, "general" first, which is how it comes to be
    // fifth.
    setLastUsedParaphrasingModes(SettingsStore::shared(), std::vector<ParaphrasingMode>{
        mode("academic"), mode("shortened"), mode("academic"), mode("creative"), mode("formality")});
    openOnSecond();
    answerParaphrase("Paraphrased.");
    logs.clear();
    auto card = makeSettled();
    EXPECT_TRUE(loop.runUntil([&] { return servedRuns() == 2; }));
    loop.runUntilIdle();
    // A mode stored twice keeps its last place; the selected "general", fifth, moved third once its
    // first paraphrase was shown.
    EXPECT_EQ(modeIDs(card->availableModes.get()),
              (std::vector<std::string>{"shortened", "academic", "general", "creative", "formality", "paraphrase",
                                        "natural", "simplicity", "expanded"}));

    // The fifth moves third, and the order and mode are stored.
    card->selectMode(card->availableModes->at(4));
    settleState(*card);
    // Index 4 was "formality". Taken out and put back at index 2, it pushes general and creative
    // one place down; the modes from index 5 on keep theirs.
    const std::vector<std::string> moved{"shortened", "academic", "formality", "general", "creative",
                                         "paraphrase", "natural", "simplicity", "expanded"};
    EXPECT_EQ(modeIDs(card->availableModes.get()), moved);
    EXPECT_EQ(modeIDs(*lastUsedParaphrasingModes(SettingsStore::shared())), moved);
    EXPECT_EQ(storedSelectedMode(), "formality");

    // The second stays where it is; only the mode is stored.
    card->selectMode(card->availableModes->at(1));
    settleState(*card);
    EXPECT_EQ(modeIDs(card->availableModes.get()), moved);
    EXPECT_EQ(modeIDs(*lastUsedParaphrasingModes(SettingsStore::shared())), moved);
    // This account is free and "academic" is a premium mode, so the choice is stored whether or
    // not a paraphrase follows.
    EXPECT_EQ(storedSelectedMode(), "academic");
}

TEST_F(ParaphrasingCardStateTest, AStoredModeTheLanguageLacksGivesWayToTheFirstAndTheEventNamesTheNewMode) {
    SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode,
                                           platform::foundation::PropertyValue(std::string("natural")));
    openOnSecond();
    setDetection(DetectionResult::variant(SupportedLanguageVariant::de_de));
    answerParaphrase("Umschrieben.");
    auto card = makeSettled();
    EXPECT_EQ(modeIDs(card->availableModes.get()),
              (std::vector<std::string>{"general", "formality", "shortened", "simplicity", "creative", "expanded",
                                        "academic"}));
    EXPECT_EQ(card->selectedMode->id, "general");
    const auto changes = eventsNamed(TrackerEvent::pphr_interaction);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].context, TrackerEventContext::toolbox);
    EXPECT_EQ(changes[0].appID, kEditorApp);
    // The whole map is compared, so an added property fails too. "previousMode" is the stored
    // mode, NATURAL, and "mode" the first that German offers, STANDARD for "general"; the language
    // is the plain "de" though the variant is de_de.
    EXPECT_EQ(*changes[0].properties, (Tracker::Properties{{"action", "opened-new-mode"},
                                                           {"actionSource", "clicked-pphr-mode"},
                                                           {"modelId", 0},
                                                           {"language", "de"},
                                                           {"mode", "STANDARD"},
                                                           {"strength", 2},
                                                           {"previousMode", "NATURAL"}}));
}

TEST_F(ParaphrasingCardStateTest, LanguagesWithoutParaphrasingAreRefusedWithoutARequest) {
    openOnSecond();
    struct Case {
        DetectionResult detection;
        CoreToolStatus status;
    };
    // "xx" matches no variant, so the status carries the code itself. Arabic is a known variant
    // without paraphrasing, so the status carries its name.
    const Case cases[] = {
        {DetectionResult::unsupported("xx"), CoreToolStatus::unsupportedLanguage("xx")},
        {DetectionResult::variant(SupportedLanguageVariant::ar),
         CoreToolStatus::unsupportedLanguage(SupportedLanguageVariant(SupportedLanguageVariant::ar).languageName())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detection.description());
        setDetection(c.detection);
        auto card = makeSettled();
        EXPECT_EQ(card->status.get(), c.status);
        EXPECT_TRUE(card->availableModes->empty());
        EXPECT_TRUE(tracker->errorReports().empty());
    }
    EXPECT_EQ(paraphraseRequests(), 0u);
}

TEST_F(ParaphrasingCardStateTest, EngineRefusalsHaveTheirStatusAndOtherFailuresAreReported) {
    struct Case {
        const char* what;
        const char* mode;
        ScriptedResponse answer;
        CoreToolStatus status;
        bool reported;
    };
    // The "academic" case scripts a successful answer, so its refusal does not come from the
    // server's status. The last answer succeeds as well, but a text of one space counts as empty
    // and becomes a reported error.
    const Case cases[] = {
        {"rate limit", "general", ScriptedResponse::json("{}", 429), CoreToolStatus::tooManyRequests(), false},
        {"a premium mode for a free user", "academic", ScriptedResponse::json(paraphraseAnswer("x")),
         CoreToolStatus::premiumTeaser(), false},
        {"a server failure", "general", ScriptedResponse::json("{}", 500), CoreToolStatus::error(), true},
        {"an empty paraphrase", "general", ScriptedResponse::json(paraphraseAnswer(" ")), CoreToolStatus::error(),
         true},
    };
    openOnSecond();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State::paraphrasingCache().clear();
        // Stored in the settings instead of chosen with selectMode(), so the card starts on this
        // mode and its first run meets the refusal.
        SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode,
                                               platform::foundation::PropertyValue(std::string(c.mode)));
        server.respond("POST", kParaphrasingAICommandPath, c.answer);
        const auto reportsBefore = tracker->errorReports().size();
        auto card = makeSettled();
        EXPECT_EQ(card->status.get(), c.status);
        const auto reports = tracker->errorReports();
        EXPECT_EQ(reports.size() > reportsBefore, c.reported);
        if (c.reported && !reports.empty()) {
            EXPECT_EQ(reports.back().message, "Load proposals failed");
            EXPECT_EQ(reports.back().location.file, "Scribora/CoreToolsParaphrasingCardState");
            EXPECT_EQ(reports.back().location.function, "actualizeState()");
        }
        EXPECT_EQ(State::paraphrasingCache().size(), 0u) << "a failure leaves nothing to serve";
    }
}

TEST_F(ParaphrasingCardStateTest, TheLateOutcomeOfTheModeLeftNeverReachesTheCard) {
    checkEditor(kParaphrasingSentences);
    ASSERT_EQ(Checker::shared().sentenceRanges->size(), 3u);
    for (const bool lateFailure : {false, true}) {
        SCOPED_TRACE(lateFailure ? "a late failure" : "a late result");
        // A sentence of its own, so that nothing of the other round is cached.
        const std::size_t sentence = lateFailure ? 2 : 1;
        openMenu(sentence, sentence);
        const std::string text = lateFailure ? "A third one ends." : "Second one follows it.";
        answerParaphrase("General.");
        logs.clear();
        auto card = makeSettled();
        EXPECT_TRUE(loop.runUntil([&] { return servedRuns() == 2; }));
        loop.runUntilIdle();
        const auto general = CoreToolStatus::proposal(text, "General.");
        ASSERT_EQ(card->status.get(), general);

        std::promise<void> release;
        // A shared future can be copied, so the handler keeps its own and may wait on it for more
        // than one request.
        auto released = release.get_future().share();
        const auto before = paraphraseRequests();
        server.respond("POST", kParaphrasingAICommandPath, [=](const test_support::RecordedRequest&) {
            released.wait();
            return lateFailure ? ScriptedResponse::json("{}", 500) : ScriptedResponse::json(paraphraseAnswer("Late."));
        });
        logs.clear();
        card->selectMode(mode("paraphrase"));
        // The request must have reached the server before the mode is left, or there would be no
        // late outcome to drop.
        EXPECT_TRUE(loop.runUntil([&] { return paraphraseRequests() == before + 1; }));
        card->selectMode(mode("general"));  // from the cache
        // The cached paraphrase must be on the card while the other request is still held; only
        // then is it released, so its outcome is sure to come second.
        EXPECT_TRUE(loop.runUntil([&] { return card->status.get() == general; }));
        release.set_value();
        // Waiting for this line proves that the late outcome arrived. Without it the checks below
        // could pass simply because they ran too early.
        EXPECT_TRUE(loop.runUntil([&] { return logs.contains("> dropped the outcome for the mode left"); }));
        loop.runUntilIdle();
        EXPECT_EQ(card->status.get(), general);
        EXPECT_TRUE(tracker->errorReports().empty());
    }
}

TEST_F(ParaphrasingCardStateTest, FixedModesSelectAndStoreTheirFirstMode) {
    openOnSecond();
    answerParaphrase("Human.");
    // The fixed modes are set right after creation, while its runs may still be going, and the
    // selection is checked before and after they settle.
    auto card = State::make();
    // An empty list is treated like none: both calls return false and leave fixedModes unset.
    EXPECT_FALSE(card->setFixedModes(std::vector<ParaphrasingMode>{}));
    EXPECT_FALSE(card->setFixedModes(std::nullopt));
    EXPECT_FALSE(card->fixedModes.get());
    EXPECT_TRUE(card->setFixedModes(std::vector<ParaphrasingMode>{ParaphrasingMode::natural()}));
    EXPECT_EQ(card->selectedMode->id, "natural");
    settleState(*card);
    EXPECT_EQ(card->selectedMode->id, "natural") << "English offers it";
    EXPECT_EQ(storedSelectedMode(), "natural");
    // German has paraphrasing but not "natural": the first available mode, still fixed.
    setDetection(DetectionResult::variant(SupportedLanguageVariant::de_de));
    auto german = State::make();
    german->setFixedModes(std::vector<ParaphrasingMode>{ParaphrasingMode::natural()});
    settleState(*german);
    EXPECT_NE(german->selectedMode->id, "natural");
    ASSERT_TRUE(german->fixedModes.get());
    EXPECT_EQ(modeIDs(*german->fixedModes.get()), std::vector<std::string>{"natural"});
}

TEST(ParaphrasingCacheTests, KeepsTheMostRecentlyUsedUpToItsCapacity) {
    RecentlyUsedCache<std::string, int> cache(3);
    cache.insert("a", 1);
    cache.insert("b", 2);
    cache.insert("c", 3);
    EXPECT_EQ(cache.value("a"), 1);  // a is now the most recent
    // The order from oldest to newest is b, c, a, so with room for three, d pushes out b.
    cache.insert("d", 4);
    EXPECT_EQ(cache.value("b"), std::nullopt);
    EXPECT_EQ(cache.value("a"), 1);
    cache.insert("c", 30);
    EXPECT_EQ(cache.value("c"), 30);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(State::kCacheCapacity, 1000u);
}

}  // namespace paraphrasing_card_state_tests
}  // namespace Scribora::testing
