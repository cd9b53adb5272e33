/*
 * Checks the CLD2 language recognizer on real paragraphs and on text that gives little or nothing
 * to go by, then the mapping of language codes and the factory. Text goes in through
 * processString, and languageHypotheses returns at most the requested number of guesses, each with
 * a probability.
 */
#include "platform/services/LanguageRecognizer.hpp"

#include "testing/ScriptedLanguageRecognizer.hpp"

#include <gtest/gtest.h>

namespace platform::services {
namespace {

// A new recognizer for each call, so no text influences the answer for the next.
std::vector<LanguageHypothesis> hypothesesOf(std::u16string_view text, std::size_t maximum = 1) {
    CLD2LanguageRecognizer recognizer;
    recognizer.processString(text);
    return recognizer.languageHypotheses(maximum);
}

TEST(LanguageRecognizerTests, ParagraphsGetTheirLanguageWithAHighProbability) {
    struct Case {
        std::u16string text;
        std::string code;
    };
    const Case cases[] = {
        {u"The committee met on Tuesday to discuss the budget for next year. Several members asked for more "
         u"time to read the report before they vote on it.",
         "en"},
        {u"Der Ausschuss hat sich am Dienstag getroffen, um den Haushalt für das nächste Jahr zu besprechen. "
         u"Mehrere Mitglieder baten um mehr Zeit, den Bericht zu lesen.",
         "de"},
        {u"Komiteen møttes tirsdag for å diskutere budsjettet for neste år. Flere medlemmer ba om mer tid til å "
         u"lese rapporten før de stemmer over den.",
         "nb"},
    };
    for (const auto& c : cases) {
        const auto hypotheses = hypothesesOf(c.text);
        // Stops here on an empty result, since the first entry is read below.
        ASSERT_EQ(hypotheses.size(), 1u) << c.code;
        EXPECT_EQ(hypotheses[0].languageCode, c.code);
        EXPECT_GE(hypotheses[0].probability, 0.9) << c.code;
        EXPECT_LE(hypotheses[0].probability, 1.0) << c.code;
    }
}

TEST(LanguageRecognizerTests, UnreliableAnswersStayBelowTheThresholdAndUnknownTextHasNone) {
    const auto shortText = hypothesesOf(u"Hallo");
    // One word may give no guess at all, and the loop then checks nothing. What it does give must
    // not exceed the ceiling for unreliable answers.
    for (const auto& hypothesis : shortText) EXPECT_LE(hypothesis.probability, CLD2LanguageRecognizer::kUnreliableCeiling);

    EXPECT_TRUE(hypothesesOf(u"").empty());
    EXPECT_TRUE(hypothesesOf(u"12345 67890 !!! ???").empty());
    // The text is easy to recognise, but a maximum of zero leaves no room for an answer.
    EXPECT_TRUE(hypothesesOf(u"The committee met on Tuesday.", 0).empty());

    CLD2LanguageRecognizer recognizer;
    recognizer.processString(u"The committee met on Tuesday to discuss the budget for next year.");
    // Drops the text already processed, so the sentence above no longer yields a guess.
    recognizer.reset();
    EXPECT_TRUE(recognizer.languageHypotheses(1).empty());
}

TEST(LanguageRecognizerTests, CodesAreThePlatformsAndTheInstalledFactoryMakesTheRecognisers) {
    // Older or broader codes become the platform's: "no" turns into "nb", the code expected for
    // the Norwegian paragraph above. Codes that already fit pass unchanged.
    EXPECT_EQ(platformLanguageCode("iw"), "he");
    EXPECT_EQ(platformLanguageCode("no"), "nb");
    EXPECT_EQ(platformLanguageCode("zh"), "zh-Hans");
    EXPECT_EQ(platformLanguageCode("zh-Hant"), "zh-Hant");
    EXPECT_EQ(platformLanguageCode("de"), "de");

    {
        // Replaces the factory's recognizer until the end of this block.
        test_support::ScopedLanguageRecognizer scripted;
        scripted->answer({{"xx", 0.5}});
        auto recognizer = LanguageRecognizer::make();
        recognizer->processString(u"anything");
        EXPECT_EQ(recognizer->languageHypotheses(1), (std::vector<LanguageHypothesis>{{"xx", 0.5}}));
        EXPECT_EQ(scripted->processedTexts(), (std::vector<std::u16string>{u"anything"}));
    }
    // The replacement is gone, so the factory makes the CLD2 recognizer again.
    EXPECT_NE(dynamic_cast<CLD2LanguageRecognizer*>(LanguageRecognizer::make().get()), nullptr);
}

}  // namespace
}  // namespace platform::services
