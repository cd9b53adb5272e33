// Against the engine scripts this build bundled.
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using platform::runtime::Task;

// The parts of a TextError that these tests pin down, as one comparable value, so a whole list of
// matches can be checked with a single EXPECT_EQ, order included.
struct Found {
    std::string rule;
    long long start;
    long long length;
    std::string phrase;
    std::vector<std::string> fixes;
    bool operator==(const Found&) const = default;
};

// Lets gtest print readable values when a comparison fails. The fixes are left out, so two matches
// that differ only in their fixes print alike.
std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << found.rule << "@" << found.start << "+" << found.length << " '" << found.phrase << "'";
}

class RealEngine : public ::testing::Test {
protected:
    // Loading harper costs a second or two: one engine serves every test.
    static const std::shared_ptr<MXCoreEnvironment>& engine() {
        // Built on the first call and kept for the whole process. Script globals and engine-wide
        // settings therefore outlive a test: a test that replaces a global has to put it back, and
        // fields that need separate state use separate identifiers.
        static const auto environment = makeEnvironment(builtEngineScripts(), true);
        return environment;
    }

    std::shared_ptr<TextField> field(const std::string& id) {
        return TextField::create(fieldConfig(id), adapterConfig(), engine());
    }

    // Sets the text and checks it within one task, then reads the result once runOnEngine has
    // returned. The lambda copies both the field handle and the text, so the coroutine body does
    // not depend on the caller's variables.
    AllErrorsInterface check(const std::shared_ptr<TextField>& field, std::u16string text) {
        auto task = runOnEngine(loop_, [field, text]() -> Task<AllErrorsInterface> {
            field->setText(text);
            co_return co_await field->check();
        });
        return task.result();
    }

    // Keeps the engine's order of matches, which the list comparisons below rely on.
    static std::vector<Found> found(const std::vector<TextError>& errors) {
        std::vector<Found> result;
        for (const auto& error : errors) {
            Found entry{error.rule.id, error.start, error.length, error.originalPhrase, {}};
            for (const auto& fix : error.fixes) entry.fixes.push_back(fix.value.value_or("<none>"));
            result.push_back(std::move(entry));
        }
        return result;
    }

    // Needs rule and phrase to match exactly, and ignores position and other matches. It suits
    // sentences where the full list of matches is not what the test is about.
    static bool hasRule(const std::vector<TextError>& errors, const std::string& rule, const std::string& phrase) {
        for (const auto& error : errors) {
            if (error.rule.id == rule && error.originalPhrase == phrase) return true;
        }
        return false;
    }

    std::string evaluate(const std::string& script) { return engine()->context().evaluateScript(script).toString(); }

    platform::runtime::TestLoop loop_;
};

TEST_F(RealEngine, TheAdapterFlagDecidesWhichScriptsAreEvaluated) {
    // typeof gives "undefined" for a name that was never declared instead of throwing, so the same
    // kind of probe works with and without the adapter scripts.
    EXPECT_EQ(evaluate("[typeof MerivoxGC, typeof setSrConfig, typeof createTextField, typeof TextField,"
                       " typeof grammarCheckerCore, typeof Checker].join()"),
              "object,function,function,function,object,object");
    // This needs an environment of its own, because the shared one was built with the flag set and
    // already holds the adapter's globals.
    auto coreOnly = makeEnvironment(builtEngineScripts(), false);
    EXPECT_EQ(coreOnly->context().evaluateScript("[typeof MerivoxGC, typeof setSrConfig, typeof TextField].join()").toString(),
              "undefined,undefined,function");
}

TEST_F(RealEngine, SetSrConfigRunsBeforeCreateTextFieldForEveryField) {
    // The top-level var declarations become globals, so the log and the saved originals are still
    // there for the later evaluate calls. Each wrapper records its call and passes it on, so real
    // fields are created.
    evaluate(R"(
        var order = [], realSet = setSrConfig, realCreate = createTextField;
        setSrConfig = function (c) { order.push('set:' + c.SR_DIALECT); return realSet(c); };
        createTextField = function (c) { order.push('create:' + c.instanceId); return realCreate(c); };
    )");
    field("order-1");
    field("order-2");
    // The engine is shared, so the original functions must go back before another test creates a
    // field.
    evaluate("setSrConfig = realSet; createTextField = realCreate;");
    EXPECT_EQ(evaluate("order.join()"), "set:en-US,create:order-1,set:en-US,create:order-2");
}

TEST_F(RealEngine, ChecksEnglishWithUtf16OffsetsAndFixes) {
    auto text = field("article");
    const auto result = check(text, u"This is an test of the the checker.");
    // Offsets count from zero: "This " and "is " take 8 units, so "an" starts at 8. The repeated
    // words start at 19, and their length of 7 covers both words and the blank, because the single
    // "the" replaces the whole phrase.
    EXPECT_EQ(found(result.errors), (std::vector<Found>{{"AnA", 8, 2, "an", {"a"}},
                                                        {"RepeatedWords", 19, 7, "the the", {"the"}}}));
    for (const auto& error : result.errors) {
        EXPECT_EQ(error.language, (LanguageInfo{"en", "English"}));
        EXPECT_TRUE(error.displayTitle());
        EXPECT_FALSE(error.isSpellingError);
    }
    EXPECT_EQ(text->getLanguage(), (LanguageInfo{"en", "English"}));
    EXPECT_EQ(text->getErrors(), result) << "the last check's matches";
    EXPECT_EQ(text->getSentenceRanges(), (std::vector<TextOffset>{{0, 35, 35}}));
    text->setText(u"First one. Second!\n\u2022 Third");
    // No check runs between setText and this read, so the ranges follow the text just set. Each
    // entry is start, end, length, with the end exclusive: "Second!" is 11 to 18, and "Third"
    // starts at 21, after the line break, the bullet and a blank.
    EXPECT_EQ(text->getSentenceRanges(), (std::vector<TextOffset>{{0, 10, 10}, {11, 18, 7}, {21, 26, 5}}))
        << "lines end sentences; a bullet does not start one";

    // 😀 is two UTF-16 code units; with its blank the matches move by three.
    const auto shifted = check(text, u"😀 This is an test of the the checker.");
    EXPECT_EQ(found(shifted.errors), (std::vector<Found>{{"AnA", 11, 2, "an", {"a"}},
                                                         {"RepeatedWords", 22, 7, "the the", {"the"}}}));
}

TEST_F(RealEngine, BackslashesBeforeSurrogateLikeLettersCheckWithRightOffsets) {
    auto text = field("backslash");
    // In the text itself these are ordinary backslashes followed by letters and digits, not
    // surrogates. They only look like JSON escapes, and removing them would shift each later
    // offset.
    for (const std::u16string prefix : {u"C:\\Temp\\ud800 ", u"x\\udb12y ", u"\\\\ud83d "}) {
        const std::u16string sentence = prefix + u"This is an test.";
        std::vector<Found> matches;
        ASSERT_NO_THROW(matches = found(check(text, sentence).errors)) << platform::foundation::toUtf8(prefix);
        // size() counts UTF-16 units, the same unit as the engine's offsets. The first prefix has
        // 14, so "an" is expected at 14 + 8 = 22.
        const auto at = static_cast<long long>(prefix.size()) + 8;
        // Looks for the one match instead of comparing the list, since the odd prefix may raise
        // matches of its own.
        EXPECT_NE(std::find(matches.begin(), matches.end(), Found{"AnA", at, 2, "an", {"a"}}), matches.end())
            << platform::foundation::toUtf8(prefix);
        EXPECT_NO_THROW(text->getErrors()) << "later reads of the same field";
    }
}

TEST_F(RealEngine, TheDictionaryRemovesSpellingMatchesOnTheNextCheck) {
    auto text = field("dictionary");
    const std::u16string sentence = u"We recieve letters from Zorblaxians every day.";
    const auto before = check(text, sentence);
    // Without this match beforehand, its absence after the word is added would prove nothing.
    ASSERT_TRUE(hasRule(before.errors, "SPELLING_RULE", "recieve"));
    EXPECT_TRUE(std::all_of(before.errors.begin(), before.errors.end(), [](const TextError& error) {
        return error.rule.id != "SPELLING_RULE" || error.isSpellingError;
    }));

    text->addToDictionary("recieve");
    const auto after = check(text, sentence);
    EXPECT_FALSE(hasRule(after.errors, "SPELLING_RULE", "recieve"));
    // Whether the engine flags the invented name is left open. The test only requires that adding
    // another word does not change the answer.
    EXPECT_EQ(hasRule(after.errors, "SPELLING_RULE", "Zorblaxians"), hasRule(before.errors, "SPELLING_RULE", "Zorblaxians"));

    // Engine-wide words reach every text field.
    auto other = field("dictionary-other");
    // The word added to the first field is still flagged here, which shows that addToDictionary on
    // a field stays with that field.
    ASSERT_TRUE(hasRule(check(other, u"They recieve mail.").errors, "SPELLING_RULE", "recieve"));
    // The field already exists when the engine learns the word, so the next check has to pick it
    // up. The engine is shared, so later tests should not count on "recieve" being flagged.
    auto added = runOnEngine(loop_, []() -> Task<void> { co_await engine()->addWordToDictionary("recieve"); });
    ASSERT_NO_THROW(added.result());
    EXPECT_FALSE(hasRule(check(other, u"They recieve mail.").errors, "SPELLING_RULE", "recieve"));
}

TEST_F(RealEngine, IgnoringARuleRemovesItsMatches) {
    auto text = field("ignore");
    const std::u16string sentence = u"This is an test of the the checker.";
    text->ignoreRule({{"id", "RepeatedWords"}, {"language", "*"}, {"phrase", "the the"}});
    EXPECT_EQ(found(check(text, sentence).errors), (std::vector<Found>{{"AnA", 8, 2, "an", {"a"}}}));
    // With no phrase given, the rule is ignored for the match "an" as well. The empty result also
    // needs the earlier ignore to be still in force, so ignored rules add up on a field.
    text->ignoreRule({{"id", "AnA"}, {"language", "*"}});
    EXPECT_TRUE(check(text, sentence).errors.empty());
}

TEST_F(RealEngine, PickyLevelsAndTheEnglishVariant) {
    const std::u16string sentence = u"I can't go to the theatre. The color is nice.";
    struct Case {
        CheckLevel level;
        bool contractionInErrors;
        bool contractionInPicky;
    };
    // A picky match is absent at normal, appears in both lists at picky, and only in pickyErrors
    // at hiddenPicky. Code that shows only errors therefore hides it at the last level.
    for (const auto& c : {Case{CheckLevel::normal, false, false}, Case{CheckLevel::picky, true, true},
                          Case{CheckLevel::hiddenPicky, false, true}}) {
        auto text = TextField::create(fieldConfig("picky", c.level), adapterConfig(), engine());
        const auto result = check(text, sentence);
        EXPECT_EQ(hasRule(result.errors, "AvoidContractions", "can't"), c.contractionInErrors) << rawValue(c.level);
        EXPECT_EQ(hasRule(result.pickyErrors, "AvoidContractions", "can't"), c.contractionInPicky) << rawValue(c.level);
        EXPECT_TRUE(hasRule(result.errors, "SPELLING_RULE", "theatre")) << "American English";
        EXPECT_TRUE(result.premiumErrors.empty() && result.premiumPickyErrors.empty());
    }

    // The adapter config is the same as for the other fields, so the British variant comes from
    // the field's own mapping of "en" to "en-GB". The two spelling results then swap: "theatre"
    // passes and "color" is flagged.
    auto british = TextField::create(
        TextFieldConfig("british", std::nullopt, std::nullopt, false, {"en"}, false, "", {{"en", "en-GB"}},
                        CheckLevel::normal, true, std::nullopt, {}, {}),
        adapterConfig(), engine());
    const auto result = check(british, sentence);
    EXPECT_FALSE(hasRule(result.errors, "SPELLING_RULE", "theatre"));
    EXPECT_TRUE(hasRule(result.errors, "SPELLING_RULE", "color"));
}

TEST_F(RealEngine, OtherLanguagesAreReportedWithoutMatches) {
    auto text = field("german");
    // The language is detected from the text, and text in a language other than English gives
    // empty lists instead of an error.
    const auto result = check(text, u"Das ist ein Test, und der Text ist nicht auf Englisch geschrieben.");
    EXPECT_TRUE(result.errors.empty() && result.pickyErrors.empty());
    EXPECT_EQ(text->getLanguage(), (LanguageInfo{"de", "German"}));
    EXPECT_FALSE(text->isLanguageForced());

    text->setPreferredLanguages({"en"});
    // The text is still German and no new check runs. Forcing the preferred language alone makes
    // getLanguage answer "en".
    text->setForcePreferredLanguages(true);
    EXPECT_TRUE(text->isLanguageForced());
    EXPECT_EQ(text->getLanguage().code, "en");
}

}  // namespace
}  // namespace MXCore
