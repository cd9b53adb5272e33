/*
 * Feeds JSON texts to the response records and checks which are accepted and what values come out.
 * The decoded helper turns a decoding error into an empty optional, so a table can state
 * acceptance as true or false. Further tests look at decoded contents, at the identity rules of
 * TranslatedText and at the clean-up done by the mail answer records. No client or server is
 * involved.
 */
#include "backend/services/LanguageDetectionEndpoint.hpp"
#include "backend/services/MailSmartReplyAnalyzeEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateEndpoint.hpp"
#include "backend/services/MailSmartReplyGenerateSentimentReplies.hpp"
#include "backend/services/MailSmartReplyRecords.hpp"
#include "backend/services/TamselGenericAIToolEndpoint.hpp"
#include "backend/services/TranslatedText.hpp"
#include "backend/services/TranslationEndpoint.hpp"

#include <gtest/gtest.h>

namespace SRServices {
namespace {

namespace foundation = platform::foundation;
namespace json = foundation::json;

// Catches DecodingError only; any other exception leaves the helper and fails the test, so it is
// not mistaken for a rejected answer.
template <class Record>
std::optional<Record> decoded(const char* body) {
    try {
        return json::decode<Record>(json::parse(body));
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

// Rejection must come from a missing or wrongly shaped required part. Unknown keys are ignored,
// and absent or null optional keys are accepted.
TEST(ResponseRecordTest, RequiredKeysDecideWhetherAnAnswerDecodes) {
    using Detection = LanguageDetectionEndpoint::ResponseData;
    using Prompt = TamselGenericAIToolEndpoint::PromptResponse;
    using Options = MailSmartReplyAnalyzeEndpoint::MailQuickReplyOptions;
    using Generated = MailSmartReplyGenerateEndpoint::MailSmartReplyGenerateEndpointResponse;
    using Sentiments = MailSmartReplyGenerateSentimentReplies::Response;
    using Translation = TranslationEndpoint::ResponseData;

    // Record types differ from case to case, so the table stores a function that hides the type
    // and reports only whether decoding worked.
    struct Case {
        const char* name;
        std::function<bool(const char*)> decodes;
        const char* body;
        bool expected;
    };
    // The argument serves only to name a type: the inner lambda captures nothing and uses record
    // solely inside decltype. This is why the cases pass empty records such as Prompt{}.
    const auto as = [](auto record) {
        return [](const char* body) { return decoded<decltype(record)>(body).has_value(); };
    };
    // Two rules show up here. An envelope reports failure as plain data, so success false with
    // statusCode 500 still decodes. A list is accepted only as a whole: the second option without
    // optionB rejects the answer although the first is complete.
    const Case cases[] = {
        {"detection with extra keys", as(Detection{}), R"({"status":200,"data":{"language":"de"},"x":1})", true},
        {"detection without status", as(Detection{}), R"({"data":{"language":"de"}})", false},
        {"detection without language", as(Detection{}), R"({"status":200,"data":{}})", false},
        {"prompt with message only", as(Prompt{}), R"({"message":"m"})", true},
        {"prompt with null data", as(Prompt{}), R"({"data":null,"message":"m","success":true})", true},
        {"prompt without message", as(Prompt{}), R"({"data":"x","success":true,"statusCode":200})", false},
        {"options with a complete option", as(Options{}),
         R"({"message":"m","data":[{"question":"q","optionA":"a","optionB":"b"}]})", true},
        {"options with null or empty data", as(Options{}), R"({"message":"m","data":null})", true},
        {"options with an option lacking optionB", as(Options{}),
         R"({"message":"m","data":[{"question":"q","optionA":"a","optionB":"b"},{"question":"q","optionA":"a"}]})",
         false},
        {"generated reply", as(Generated{}), R"({"message":"m","data":{"title":"t","summary":"s","emailText":"e"}})",
         true},
        {"generated reply lacking emailText", as(Generated{}), R"({"message":"m","data":{"title":"t","summary":"s"}})",
         false},
        {"sentiments without data", as(Sentiments{}), R"({"message":"m","success":false,"statusCode":500})", true},
        {"translation", as(Translation{}),
         R"({"data":{"translatedSentences":[{"text":"a","translation":"b"}],"sourceLang":"x","targetLang":"y"},"z":0})",
         true},
        {"translation keys outside data", as(Translation{}),
         R"({"translatedSentences":[],"sourceLang":"x","targetLang":"y"})", false},
        {"translation element lacking translation", as(Translation{}),
         R"({"data":{"translatedSentences":[{"text":"a"}],"sourceLang":"x","targetLang":"y"}})", false},
        {"translation data that is no object", as(Translation{}), R"({"data":[]})", false},
    };
    // EXPECT_EQ lets the remaining cases run after a failure, and the name tells which one it was.
    for (const auto& c : cases) EXPECT_EQ(c.decodes(c.body), c.expected) << c.name;
}

TEST(ResponseRecordTest, DecodedValuesKeepTheAnswersOrder) {
    const auto sentiments = decoded<MailSmartReplyGenerateSentimentReplies::Response>(
        R"({"message":"m","data":[{"title":"1","summary":"a","emailText":"x"},{"title":"2","summary":"b","emailText":"y"},{"title":"3","summary":"c","emailText":"z"}]})");
    // Both levels are optional: the first is empty when decoding failed, the second when the
    // answer had no data. Both must hold before the list is read.
    ASSERT_TRUE(sentiments && sentiments->data);
    ASSERT_EQ(sentiments->data->size(), 3u);
    // The last of three elements is compared in full, so a changed order or swapped fields would
    // show. The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ((*sentiments->data)[2], (MailSmartReplyResponse{"3", "c", "z"}));

    const auto prompt = decoded<TamselGenericAIToolEndpoint::PromptResponse>(R"({"message":"only"})");
    ASSERT_TRUE(prompt);
    // The || makes this pass only if all three optionals are empty.
    EXPECT_FALSE(prompt->data || prompt->success || prompt->statusCode);
    EXPECT_EQ(prompt->message, "only");
}

TEST(TranslatedTextTest, DecodesWithItsSubmissionIdentifierAndHasAFreshIdentityAtEveryRead) {
    const auto text = decoded<TranslatedText>(
        R"({"text":"Hallo","translation":"Hello","submissionId":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"})");
    // Stops here on failure, since the lines below read through the optional.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->submissionId.uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // id() draws a new random value at each call, so two reads of the same object differ; it
    // cannot serve as a lasting key.
    EXPECT_NE(text->id(), text->id());
    EXPECT_NE(text->id(), text->submissionId);
    // The identifier is missing here and malformed in the next check; both must be rejected.
    EXPECT_FALSE(decoded<TranslatedText>(R"({"text":"Hallo","translation":"Hello"})"));
    EXPECT_FALSE(decoded<TranslatedText>(R"({"text":"a","translation":"b","submissionId":"nope"})"));

    TranslatedText other = *text;
    EXPECT_EQ(other, *text);
    // Texts stay equal and only the identifier changes, which shows that it takes part in
    // equality.
    other.submissionId = foundation::Uuid::random();
    EXPECT_NE(other, *text);
}

TEST(MailSmartReplyRecordsTest, AnswerOptionsAreCleanedAndIdentifiedByTheirId) {
    const auto id = foundation::Uuid::random();
    // Traced for the question: removing the bars leaves two leading blanks and a line break at the
    // end, and the trim then takes both away. Blanks between the words stay.
    const MailSmartReplyAnswerOptions options(id, " | Will you come?|\n", "Yes |", "\tNo");
    EXPECT_EQ(options.question, "Will you come?");
    EXPECT_EQ(options.optionA, "Yes");
    EXPECT_EQ(options.optionB, "No");
    // Equality works on the cleaned texts, so raw and clean input give equal records under the
    // same id; the next check shows that a different id alone makes them unequal.
    EXPECT_EQ(options, MailSmartReplyAnswerOptions(id, "Will you come?", "Yes", "No"));
    EXPECT_NE(options, MailSmartReplyAnswerOptions(foundation::Uuid::random(), "Will you come?", "Yes", "No"));

    // Empty parts keep their labels, including the blank after each colon.
    EXPECT_EQ((MailSmartReplySelectedAnswer{"", ""}).description(), "Q: \nA: ");
    EXPECT_EQ((MailSmartReplySelectedAnswer{"When?", "Monday"}).description(), "Q: When?\nA: Monday");
}

}  // namespace
}  // namespace SRServices
