/*
 * Runs a translation card from the chosen sentence through the request to the status it shows, and
 * on to applying or copying the result. A test fills the editor, opens the menu on a range and
 * scripts the server before it creates the card, since creating it starts the translation at once.
 * Assigning a target language later starts another one. Settings, account, checker and active
 * proposal are shared objects, so what a test stores there before creating the card decides how
 * the card behaves.
 */
#include "ToolCardFixture.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/selection-tools/TranslationCardState.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Text.hpp"

#include <future>

namespace Scribora::testing {
namespace translation_card_state_tests {

using DetectionResult = LanguageDetector::DetectionResult;
using MXCore::TranslationLanguage;
using test_support::ScriptedResponse;
using platform::foundation::PropertyValue;

constexpr const char* kTranslatePath = "/api/utils/translate";
// Three sentences with known offsets: the first takes 27 characters and a space, so the second
// starts at 28 and, being 22 long, ends at 50.
constexpr const char16_t* kTranslationSentences = u"The first sentence is here. Second one follows it. A third one ends.";

// Answers with exactly one translated sentence. The languages in it stay English and German
// whatever was asked for; the tests for French and Spanish still get their proposal from it. The
// text given here becomes the proposal's original, so a test can recognise the answer by it.
ScriptedResponse translationAnswer(const std::string& text, const std::string& translation) {
    return ScriptedResponse::json(
        nlohmann::json{{"data",
                        {{"translatedSentences", {{{"text", text}, {"translation", translation}}}},
                         {"sourceLang", "English"},
                         {"targetLang", "German"}}}}
            .dump());
}

// The raw values are the English names, such as "German", which is also the form used in the
// settings and in the requests.
std::vector<std::string> rawValues(const std::vector<TranslationLanguage>& languages) {
    std::vector<std::string> names;
    for (const auto language : languages) names.emplace_back(language.rawValue());
    return names;
}

// Every test starts signed in and without premium. The helpers separate preparing the editor from
// creating the card, so that server and settings can be set in between.
class TranslationCardStateTest : public ToolCardTest {
protected:
    TranslationCardStateTest() { SettingsScope::signIn("ada@example.com", "id-token-1"); }
    // The account controller outlives the test, and the limits test turns premium on. Left on, it
    // would raise the character limit for the tests that follow.
    ~TranslationCardStateTest() override { AccountController::shared().isPremium = false; }

    void openOnSecond() {
        checkEditor(kTranslationSentences);
        // Index 1 is used right after this. A fatal check leaves only this helper, so on failure
        // the menu stays closed while the calling test goes on.
        ASSERT_EQ(Checker::shared().sentenceRanges->size(), 3u);
        openMenu(1, 1);
    }
    std::shared_ptr<TranslationCardState> makeSettled() {
        auto made = TranslationCardState::make();
        settle(*made);
        return made;
    }
    // The loads have ended; the client's retries wait on the virtual clock.
    void settle(const TranslationCardState& card) {
        // Done means no longer loading, nothing more. If the status still shows an earlier
        // outcome, the wait ends at once, so a switch answered from the cache needs a wait for the
        // answer itself.
        const auto done = [&] { return !card.status->is<CoreToolStatus::Loading>(); };
        // Each round first gives the request on the server's thread up to 250 ms, then moves the
        // virtual clock on by a second so that a pending retry can fire. The bound of 30 rounds
        // turns a card that never finishes into a failure instead of a hang.
        for (int second = 0; second < 30 && !done(); ++second) {
            loop.runUntil(done, std::chrono::milliseconds(250));
            if (!done()) loop.advance(1s);
        }
        EXPECT_TRUE(done());
        loop.runUntilIdle();
    }
    // Counts everything sent during the test, retries included, so callers compare it with an
    // earlier count instead of expecting an exact number.
    std::size_t translateRequests() const { return server.requests("POST", kTranslatePath).size(); }
    void storeString(const char* key, std::string value) {
        SettingsStore::shared().defaults().set(key, PropertyValue(std::move(value)));
    }
};

TEST_F(TranslationCardStateTest, TranslatesTheSentenceIntoTheStoredTargetAndAppliesIt) {
    storeString(SettingsKey::coreToolsTargetLanguage, "German");
    openOnSecond();
    server.respond("POST", kTranslatePath, translationAnswer("Second one follows it.", "Der zweite folgt."));
    auto card = makeSettled();
    EXPECT_EQ(card->targetLanguage.get(), TranslationLanguage::de);
    EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("Second one follows it.", "Der zweite folgt."));
    const auto requests = server.requests("POST", kTranslatePath);
    // The check for at least one request comes before the first is read; reading from an empty
    // list would be undefined.
    ASSERT_FALSE(requests.empty());
    // Compared as parsed JSON, so key order and spacing do not matter. Both contexts are empty
    // although the sentence has neighbours, and only the selected sentence is sent.
    EXPECT_EQ(platform::foundation::json::parse(requests[0].body),
              platform::foundation::json::parse(R"({"sourceLang":"English","targetLang":"German","leftContext":"",
                                                    "rightContext":"","sentences":["Second one follows it."]})"));

    card->applySuggestion();
    // Applying takes several steps, some of them on the virtual clock, so time has to pass before
    // the editor's text is read.
    loop.advance(3s);
    loop.runUntilIdle();
    // Only the range from 28 to 50 is replaced. The neighbours and the spaces around the sentence
    // stay, and the card closes.
    EXPECT_EQ(editorText(), u"The first sentence is here. Der zweite folgt. A third one ends.");
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    const auto applied = eventsNamed(TrackerEvent::tltr_interaction);
    ASSERT_EQ(applied.size(), 1u);
    // The indices are the range in the original text, not in the translated one: 28 to 50, though
    // the German sentence is shorter.
    const auto& properties = *applied[0].properties;
    EXPECT_EQ(properties.at("action"), "selected-sentence-from-beam");
    EXPECT_EQ(properties.at("sourceLanguage"), "en");
    EXPECT_EQ(properties.at("destinationLanguage"), "de");
    EXPECT_EQ(properties.at("sentenceStartIndex"), 28);
    EXPECT_EQ(properties.at("sentenceEndIndex"), 50);
    EXPECT_EQ(properties.at("selectedSentenceCount"), 1);
    EXPECT_EQ(properties.at("totalSentences"), 3);
}

// Both limits are inclusive: 350 characters pass for a free user and 351 do not, 1000 pass for a
// premium user and 1001 do not. The absolute limit takes precedence, so a free user with 1001 gets
// the premium refusal and not the offer to upgrade, which would not help.
TEST_F(TranslationCardStateTest, TheLimitsHoldForFreeAndPremiumUsers) {
    // Grows in steps of 24 characters to 1200, so the longest range, 1001, lies within the text.
    std::u16string longText;
    while (longText.size() < 1200) longText += u"The cat sat on the mat. ";
    struct Case {
        std::int64_t length;
        bool premium;
        bool translated;
        CoreToolStatus refusal = CoreToolStatus::error();
    };
    const Case cases[] = {
        {350, false, true},
        {351, false, false, CoreToolStatus::freeUserCharactersLimitReached()},
        {1000, true, true},
        {1001, true, false, CoreToolStatus::premiumCharactersLimitReached()},
        {1001, false, false, CoreToolStatus::premiumCharactersLimitReached()},
    };
    server.respond("POST", kTranslatePath, translationAnswer("x", "Übersetzt."));
    checkEditor(longText);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.premium ? " premium" : " free"));
        AccountController::shared().isPremium = c.premium;
        // The range is made by hand and may cut a sentence in the middle, since the limit depends
        // on the length alone.
        openMenu({SentenceRange::make({0, c.length})});
        // Taken anew for each row because the server's record runs on through the whole table.
        const auto before = translateRequests();
        auto card = makeSettled();
        if (c.translated) {
            EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("x", "Übersetzt."));
            EXPECT_GT(translateRequests(), before);
        } else {
            EXPECT_EQ(card->status.get(), c.refusal);
            // The limit is checked before anything is sent, so a refusal costs no request.
            EXPECT_EQ(translateRequests(), before);
        }
    }
}

// A stored target counts only if it matches a raw value exactly: another case, a language code, an
// empty string or no value all give English. The card has its target as soon as it is made, so
// nothing has to settle here.
TEST_F(TranslationCardStateTest, StoredTargetsAndOrdersAreReadStrictly) {
    struct TargetCase {
        std::optional<std::string> stored;
        TranslationLanguage target;
    };
    const TargetCase targets[] = {
        {std::nullopt, TranslationLanguage::en}, {"", TranslationLanguage::en},
        {"german", TranslationLanguage::en},     {"German", TranslationLanguage::de},
        {"de", TranslationLanguage::en},
    };
    for (const auto& c : targets) {
        if (c.stored) storeString(SettingsKey::coreToolsTargetLanguage, *c.stored);
        else SettingsStore::shared().defaults().set(SettingsKey::coreToolsTargetLanguage, std::nullopt);
        auto card = TranslationCardState::make();
        EXPECT_EQ(card->targetLanguage.get(), c.target) << c.stored.value_or("(absent)");
    }

    // German, first already, stays where it is when the card stores its target.
    storeString(SettingsKey::coreToolsTargetLanguage, "German");
    struct OrderCase {
        PropertyValue stored;
        std::vector<std::string> firstFive;
    };
    // A repeated name counts at its last place, so Japanese, German, Japanese becomes German,
    // Japanese. One element that is not a string discards the whole stored list and leaves the
    // default order, while an unknown name is skipped by itself. The languages not stored follow
    // in their default order.
    const OrderCase orders[] = {
        {PropertyValue(PropertyValue::Array{PropertyValue(std::string("Japanese")), PropertyValue(std::string("German")),
                                            PropertyValue(std::string("Japanese"))}),
         {"German", "Japanese", "French", "Spanish", "English"}},
        {PropertyValue(PropertyValue::Array{PropertyValue(std::int64_t{1}), PropertyValue(std::string("Japanese"))}),
         {"German", "French", "Spanish", "English", "Portuguese"}},
        {PropertyValue(PropertyValue::Array{PropertyValue(std::string("Klingon")), PropertyValue(std::string("German")),
                                            PropertyValue(std::string("Dutch"))}),
         {"German", "Dutch", "French", "Spanish", "English"}},
    };
    for (const auto& c : orders) {
        SettingsStore::shared().defaults().set(SettingsKey::coreToolsLanguages, c.stored);
        auto card = TranslationCardState::make();
        const auto names = rawValues(card->supportedLanguages.get());
        // The list stays complete at 50 whatever was stored: the stored names only change the
        // order and neither add nor remove a language. The check also makes the range of five
        // below valid.
        ASSERT_EQ(names.size(), 50u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5), c.firstFive);
    }
}

// The first three places count as within reach, so choosing one of them leaves the order alone.
// French at index 2 stays; Spanish at index 3 moves to the front and pushes English, German and
// French back by one.
TEST_F(TranslationCardStateTest, AChosenLanguageFromTheFourthPlaceOnMovesToTheFront) {
    openOnSecond();
    server.respond("POST", kTranslatePath, translationAnswer("Second one follows it.", "Traduit."));
    auto card = makeSettled();
    // The creation's target, English, came fourth and moved first.
    const auto initial = rawValues(card->supportedLanguages.get());
    ASSERT_EQ(std::vector<std::string>(initial.begin(), initial.begin() + 4),
              (std::vector<std::string>{"English", "German", "French", "Spanish"}));
    // The assignment alone stores the target and starts the translation; there is no separate call
    // to make.
    card->targetLanguage = card->supportedLanguages->at(2);
    settle(*card);
    EXPECT_EQ(rawValues(card->supportedLanguages.get()), initial);
    EXPECT_EQ(SettingsStore::shared().defaults().string(SettingsKey::coreToolsTargetLanguage), "French");
    card->targetLanguage = card->supportedLanguages->at(3);
    settle(*card);
    // Builds the expected order by hand: Spanish is taken out at index 3 and put in front, and the
    // rest keeps its sequence. The same order must appear in the card and in the settings, from
    // which the next card reads it.
    auto moved = initial;
    moved.erase(moved.begin() + 3);
    moved.insert(moved.begin(), "Spanish");
    EXPECT_EQ(rawValues(card->supportedLanguages.get()), moved);
    EXPECT_EQ(SettingsStore::shared().defaults().stringArray(SettingsKey::coreToolsLanguages), moved);
    EXPECT_EQ(SettingsStore::shared().defaults().string(SettingsKey::coreToolsTargetLanguage), "Spanish");

    // Away from the creation's language and back: the way back sends nothing.
    card->targetLanguage = TranslationLanguage::en;
    settle(*card);
    const auto changes = eventsNamed(TrackerEvent::tltr_interaction);
    // Three switches give only two events. The previous language is the one left by that switch,
    // French in the second event, and not the one the card was created with.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].properties->at("destinationLanguage"), "fr");
    EXPECT_EQ(changes[0].properties->at("previousDestinationLanguage"), "en");
    EXPECT_EQ(changes[0].properties->at("sourceLanguage"), "en");
    EXPECT_EQ(changes[1].properties->at("destinationLanguage"), "es");
    EXPECT_EQ(changes[1].properties->at("previousDestinationLanguage"), "fr");
}

// The server holds back one answer while the card moves on to another language, and the answer is
// released only after the new one has settled. The late outcome, whether a result or a failure,
// must be dropped and leave the status as it is.
TEST_F(TranslationCardStateTest, ASwitchWhileLoadingDropsTheOldOutcomeAndSwitchingBackIsServedFromTheCache) {
    openOnSecond();
    server.respond("POST", kTranslatePath, translationAnswer("Second one follows it.", "English text."));
    auto card = makeSettled();
    for (const bool lateFailure : {false, true}) {
        SCOPED_TRACE(lateFailure ? "a late failure" : "a late result");
        std::promise<void> release;
        // A shared future can be copied into the handler and waited on by more than one request,
        // which a plain future does not allow.
        auto released = release.get_future().share();
        // Each round needs two languages this card has not translated yet. A cached one would send
        // no request, and there would be nothing to hold back.
        const TranslationLanguage held = lateFailure ? TranslationLanguage::nl : TranslationLanguage::de;
        const std::string heldTarget = "\"targetLang\":\"" + std::string(held.rawValue()) + "\"";
        // Captures by value because the server keeps the handler beyond this round, when the
        // round's variables are gone.
        server.respond("POST", kTranslatePath, [=](const test_support::RecordedRequest& request) {
            if (request.body.find(heldTarget) != std::string::npos) {
                released.wait();
                return lateFailure ? ScriptedResponse::json("{}", 500) : translationAnswer("x", "Spät.");
            }
            return translationAnswer("Second one follows it.", "Encore.");
        });
        const auto before = translateRequests();
        card->targetLanguage = held;
        // Waits until the held request has reached the server. Switching earlier could replace it
        // before it was sent, and no late outcome would follow.
        EXPECT_TRUE(loop.runUntil([&] { return translateRequests() > before; }));
        card->targetLanguage = lateFailure ? TranslationLanguage::fr : TranslationLanguage::es;
        settle(*card);
        // Clears the line logged in the first round, which would otherwise satisfy the wait of the
        // second before its own outcome arrives.
        logs.clear();
        release.set_value();
        EXPECT_TRUE(loop.runUntil([&] { return logs.contains("> dropped the outcome for the language left"); }));
        loop.runUntilIdle();
        EXPECT_EQ(card->status.get(), CoreToolStatus::proposal("Second one follows it.", "Encore."));
    }

    // Back to a language translated while the card is open: no request, no loading.
    const auto before = translateRequests();
    // English was translated when the card was created and French in the second round, so these
    // switches and the watched one below are all served from the cache. The unchanged request
    // count covers all three.
    card->targetLanguage = TranslationLanguage::en;
    settle(*card);
    card->targetLanguage = TranslationLanguage::fr;
    settle(*card);
    std::vector<std::string> statuses;
    // Records each status as it passes, since a short loading phase would be gone by the time the
    // final status is read.
    const auto watching = card->status.publisher().sink(
        [&](const CoreToolStatus& status) { statuses.push_back(status.description()); });
    card->targetLanguage = TranslationLanguage::en;
    // A cached answer shows no loading, so wait for the answer itself: the
    // sentence is still cut on the engine's thread first.
    const auto english = CoreToolStatus::proposal("Second one follows it.", "English text.");
    EXPECT_TRUE(loop.runUntil([&] { return card->status.get() == english; }));
    loop.runUntilIdle();
    EXPECT_EQ(card->status.get(), english);
    EXPECT_EQ(translateRequests(), before);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Loading"), 0);

    // Copies the translation alone and closes the card. Unlike applying, the event carries a
    // context and no properties.
    card->copySuggestionToClipboard();
    EXPECT_EQ(pasteboardText(), "English text.");
    EXPECT_TRUE(ProposalCardState::shared().activeProposal->isNone());
    const auto copied = eventsNamed(TrackerEvent::copied_sentence_from_beams);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].context, TrackerEventContext::three_beam);
    EXPECT_FALSE(copied[0].properties);
}

// Catalan is detected as a known variant yet refused for translation, and is shown by its name,
// while an unsupported detection shows its bare code. A rate limit, an empty list and a
// translation of nothing but spaces all end in the plain error.
TEST_F(TranslationCardStateTest, LanguagesFailuresAndOtherCardsEndInTheirStatus) {
    openOnSecond();
    struct Case {
        const char* what;
        DetectionResult detection;
        ScriptedResponse answer;
        CoreToolStatus status;
    };
    const auto catalan = SupportedLanguageVariant(SupportedLanguageVariant::ca_es);
    const Case cases[] = {
        {"Catalan", DetectionResult::variant(catalan), translationAnswer("x", "y"),
         CoreToolStatus::unsupportedLanguage(catalan.languageName())},
        {"unsupported", DetectionResult::unsupported("xx"), translationAnswer("x", "y"),
         CoreToolStatus::unsupportedLanguage("xx")},
        {"a rate limit", DetectionResult::variant(SupportedLanguageVariant::en_us), ScriptedResponse::json("{}", 429),
         CoreToolStatus::error()},
        {"no translation", DetectionResult::variant(SupportedLanguageVariant::en_us),
         ScriptedResponse::json(R"({"data":{"translatedSentences":[],"sourceLang":"English","targetLang":"English"}})"),
         CoreToolStatus::error()},
        {"a blank translation", DetectionResult::variant(SupportedLanguageVariant::en_us),
         translationAnswer("Second one follows it.", "  "), CoreToolStatus::error()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Detection and answer must be in place before the card is made, because it starts loading
        // at once. The two language rows script a usable answer, so their refusal can come only
        // from the detection.
        setDetection(c.detection);
        server.respond("POST", kTranslatePath, c.answer);
        auto card = makeSettled();
        EXPECT_EQ(card->status.get(), c.status);
    }

    // The card turns to an error when the card is no longer a toolbox.
    setDetection(DetectionResult::variant(SupportedLanguageVariant::en_us));
    server.respond("POST", kTranslatePath, translationAnswer("Second one follows it.", "Zwei."));
    auto card = makeSettled();
    // The card is already settled, so the error comes from the change of the active proposal to
    // another kind and not from a request. The loop then has to run for the card to notice it.
    ProposalCardState::shared().activeProposal = ProposalCardState::ActiveProposal::paraphrasing(
        Checker::shared().sentenceRanges->at(1));
    loop.runUntilIdle();
    EXPECT_EQ(card->status.get(), CoreToolStatus::error());
}

}  // namespace translation_card_state_tests
}  // namespace Scribora::testing
