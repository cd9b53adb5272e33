/*
 * Runs TextField against a small engine written in JavaScript, so the tests decide what each
 * engine call answers. Creating a field goes through setSrConfig and createTextField and leaves
 * the script object in a global named textField_ plus the identifier. A test changes that object's
 * properties or functions, calls the C++ method, and looks at the result, the log or the script's
 * list of calls. Checks and rephrasings are tasks that finish on the test loop, while the other
 * queries answer at once.
 */
#include "EngineFixture.hpp"

#include "platform/foundation/LogCapture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using ErrorCategory = TextFieldError::Category;
using platform::runtime::Task;

// An engine core that records its calls and answers what the test puts in place.
const char* kFieldFakeCore = R"(
    var calls = [];
    function FakeField(config) {
        this.config = config;
        this.empty = { errors: [], pickyErrors: [], premiumErrors: [], premiumPickyErrors: [] };
        this.checkResult = this.empty;
        this.errorsResult = this.empty;
        this.ranges = [{ start: 0, end: 4, length: 4 }];
    }
    FakeField.prototype.setCheckLevel = function (level) { calls.push('level:' + level); };
    FakeField.prototype.setText = function (text) { calls.push('text:' + text); };
    FakeField.prototype.ignoreRule = function (rule) { calls.push('ignore:' + JSON.stringify(rule)); };
    FakeField.prototype.check = function () { return Promise.resolve(this.checkResult); };
    FakeField.prototype.getErrors = function () { return this.errorsResult; };
    FakeField.prototype.getSentenceRanges = function () { return this.ranges; };
    FakeField.prototype.isLanguageForced = function () { return undefined; };
    FakeField.prototype.getLanguage = function () { return { code: 'en', name: 'English' }; };
    FakeField.prototype.destroy = function () { calls.push('destroy'); };
    self.setSrConfig = function (config) { calls.push('setSrConfig:' + config.SR_DIALECT); };
    self.createTextField = function (config) { calls.push('createTextField:' + config.instanceId); return new FakeField(config); };
)";

const char* kMatchWithLoneSurrogate = R"({
    id: 'm1', isParagraphLevelCheck: false,
    rule: { id: 'SPELLING_RULE', description: 'd', issueType: 'misspelling' },
    isCustomError: false, isSpellingError: true, isStyleError: false, isPunctuationError: false, isPicky: false,
    contextForSureMatch: 0, language: { code: 'en', name: 'English' }, description: 'd', shortDescription: 's',
    start: 3, end: 6, length: 3, originalPhrase: 'ab\uD83D', contextPhrase: 'c', longContextPhrase: 'lc', fixes: [{ value: 'x' }]
})";

class EngineTextField : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with its own script globals
    // and a fresh list of calls. The fake core is loaded as the last of the three scripts.
    EngineTextField()
        : environment_(makeEnvironment(fakeScripts({{"umd-gc-core-2.25.7_ios", ""},
                                                    {"client", ""},
                                                    {"merivox.core_f34ec9fb_MR-4427", kFieldFakeCore}}))) {}

    std::shared_ptr<TextField> create(const std::string& id) {
        return TextField::create(fieldConfig(id), adapterConfig(), environment_);
    }
    std::string evaluate(const std::string& script) { return environment_->context().evaluateScript(script).toString(); }

    platform::runtime::TestLoop loop_;
    std::shared_ptr<MXCoreEnvironment> environment_;
};

TEST_F(EngineTextField, CreationSetsTheAdapterConfigBeforeEveryTextField) {
    auto first = create("a1");
    auto second = create("b2");
    EXPECT_EQ(first->instanceKey(), "textField_a1");
    // The adapter config is sent again for the second field; it is not set once per environment.
    EXPECT_EQ(evaluate("calls.join(',')"), "setSrConfig:en-US,createTextField:a1,setSrConfig:en-US,createTextField:b2");
    EXPECT_EQ(evaluate("typeof textField_a1"), "object");
    EXPECT_EQ(first->config()->instanceId, "a1");
}

TEST_F(EngineTextField, ASecondFieldWithTheSameIdentifierTakesOverTheName) {
    auto first = create("a1");
    auto second = create("a1");
    evaluate("textField_a1.marker = 'second'");
    // The first handle finds its script object through the shared global name, so it now sees the
    // second field's object. Two live fields with one identifier therefore both act on the newer
    // one.
    EXPECT_EQ(first->jsObject().property("marker").toString(), "second");
}

TEST_F(EngineTextField, WithoutAdapterConfigAndConstructorThereIsNoField) {
    // Without an adapter config, creation uses the script's TextField constructor, which the fake
    // does not define. The result is a null pointer and not an exception, so callers have to test
    // for it.
    EXPECT_EQ(TextField::create(fieldConfig("a1"), std::nullopt, environment_), nullptr);
    evaluate("self.TextField = FakeField;");
    auto field = TextField::create(fieldConfig("c3"), std::nullopt, environment_);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(evaluate("textField_c3.config.instanceId"), "c3");
}

TEST_F(EngineTextField, CommandsPassTheEnginesTexts) {
    auto field = create("a1");
    // Drops the entries written during creation, so the log holds only the three commands.
    evaluate("calls = []");
    field->setCheckLevel(CheckLevel::hiddenPicky);
    field->setText(u"Hi 😀");
    field->ignoreRule({{"id", "R1"}, {"language", "*"}, {"phrase", "teh"}});
    // The check level travels as the engine's own text, "hidden-picky" for hiddenPicky, and the
    // rule arrives as an object with its three keys, not as a string.
    EXPECT_EQ(evaluate("calls.join('|')"), "level:hidden-picky|text:Hi 😀|ignore:{\"id\":\"R1\",\"language\":\"*\",\"phrase\":\"teh\"}");
}

TEST_F(EngineTextField, MissingResultsPerQuery) {
    platform::foundation::LogCapture capture;
    auto field = create("a1");
    // The fake's check still returns a promise, now one that resolves to null, while getErrors
    // returns null directly.
    evaluate("textField_a1.checkResult = null; textField_a1.errorsResult = null;");
    auto checked = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    EXPECT_TRUE(checked.result().errors.empty());
    // Has to come before the getErrors call. Both methods turn null into empty lists, but only
    // getErrors logs it, and the log is shared by the whole test.
    EXPECT_FALSE(capture.contains("could not get errors"));
    EXPECT_TRUE(field->getErrors().errors.empty());
    EXPECT_TRUE(capture.contains("🚇 getErrors > could not get errors"));
    // The fake answers undefined here, which reads as false.
    EXPECT_FALSE(field->isLanguageForced());

    // Sentence ranges have no empty substitute: a missing answer throws, and the message ends with
    // which of the two values came back.
    for (const auto& [value, ending] : std::vector<std::pair<std::string, std::string>>{{"undefined", "undefined"},
                                                                                        {"null", "null"}}) {
        evaluate("textField_a1.ranges = " + value);
        try {
            field->getSentenceRanges();
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the other value.
            ADD_FAILURE() << value;
        } catch (const TextFieldError& error) {
            EXPECT_EQ(error.category(), ErrorCategory::invalidResponse);
            EXPECT_EQ(error.message(), "getSentenceRanges returned null or undefined: " + ending);
        }
    }
}

TEST_F(EngineTextField, ARunningTaskHoldsItsFieldAfterTheCallerLetsGo) {
    auto field = create("a1");
    auto checked = field->check();
    // Drops the test's only handle while the task is pending. The task has to keep the field alive
    // itself, or it would resume on a destroyed object.
    field.reset();
    loop_.runUntilIdle();
    ASSERT_TRUE(checked.isCompleted());
    EXPECT_TRUE(checked.result().errors.empty());

    // The fake engine has no getRephrasings: the task still ends, with the call's error.
    field = create("b2");
    auto rephrased = field->getRephrasings(u"Hi there.", false);
    field.reset();
    loop_.runUntilIdle();
    ASSERT_TRUE(rephrased.isCompleted());
    // The call fails inside the engine, and the task must still complete and carry the error; one
    // that never finished would leave its caller waiting.
    EXPECT_EQ(errorOf(rephrased).message(), "Invoke 'getRephrasings' failed");
}

TEST_F(EngineTextField, ARejectedCheckIsMappedAndAnUndecodableOneReported) {
    auto field = create("a1");
    // The fake passes checkResult through Promise.resolve, which hands back an existing promise as
    // it is, so check returns this rejected one. Its reason and status become the category and the
    // code.
    evaluate("textField_a1.checkResult = Promise.reject({ reason: 'TooManyRequests', status: 429 })");
    auto limited = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    EXPECT_EQ(errorOf(limited).category(), ErrorCategory::tooManyRequests);
    EXPECT_EQ(errorOf(limited).code(), 429);

    // The three other lists are missing. That is a decoding error and not a set of empty lists, in
    // contrast to a null result.
    evaluate("textField_a1.checkResult = { errors: [] }");
    auto broken = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    EXPECT_EQ(errorOf(broken).category(), ErrorCategory::invalidResponse);
    EXPECT_EQ(errorOf(broken).message(), "Decode JSON failed");

    // A plain number instead of a promise counts as a failed call, with a category and message
    // different from those of an answer that cannot be decoded.
    evaluate("textField_a1.check = function () { return 5; }");
    auto noPromise = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    EXPECT_EQ(errorOf(noPromise).category(), ErrorCategory::runtimeError);
    EXPECT_EQ(errorOf(noPromise).message(), "Invoke 'check' failed");
}

TEST_F(EngineTextField, EscapedLoneSurrogatesAreCleanedFromCheckResults) {
    platform::foundation::LogCapture capture;
    auto field = create("a1");
    evaluate(std::string("textField_a1.checkResult = { errors: [") + kMatchWithLoneSurrogate +
             "], pickyErrors: [], premiumErrors: [], premiumPickyErrors: [] }");
    auto checked = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    const auto result = checked.result();
    ASSERT_EQ(result.errors.size(), 1u);
    // The cleaned phrase is down to two characters, while start and length keep the engine's
    // values, because they refer to the user's text and not to this phrase.
    EXPECT_EQ(result.errors[0].originalPhrase, "ab");
    EXPECT_EQ(result.errors[0].start, 3);
    EXPECT_EQ(result.errors[0].length, 3);
    EXPECT_TRUE(capture.contains("> removed 6 Unicode surrogate strings"));

    EXPECT_EQ(field->removeUnicodeSurrogates(u"a\\uDBFFb\\ud800c\\u0041"), u"abc\\u0041");
    // The byte 0xFF never occurs in valid UTF-8, and such input comes back unchanged.
    const std::string notUtf8 = "{\"a\":\"\xff\"}";
    EXPECT_EQ(field->removeUnicodeSurrogates(notUtf8), notUtf8);
}

TEST_F(EngineTextField, OnlyRealEscapesAreCleaned) {
    auto field = create("a1");
    // JSON text as the engine writes it: "\\" is one backslash of the user's text.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {uR"({"p":"C:\\Temp\\ud800"})", uR"({"p":"C:\\Temp\\ud800"})"},
        {uR"({"p":"x\\udb12y"})", uR"({"p":"x\\udb12y"})"},
        {uR"({"p":"\\\\ud800"})", uR"({"p":"\\\\ud800"})"},
        {uR"({"p":"\\\ud800z"})", uR"({"p":"\\z"})"},
        {uR"({"p":"a\udc00\ud800b"})", uR"({"p":"ab"})"},
    };
    for (const auto& [document, cleaned] : cases) {
        EXPECT_EQ(field->removeUnicodeSurrogates(std::u16string_view(document)), cleaned)
            << platform::foundation::toUtf8(document);
    }

    // A whole check whose phrases hold such text still decodes, offsets unchanged.
    evaluate(std::string("textField_a1.checkResult = { errors: [Object.assign(") + kMatchWithLoneSurrogate +
             R"(, { originalPhrase: 'C:\\Temp\\ud800', contextPhrase: 'x\\udb12y \uD800' })],
                 pickyErrors: [], premiumErrors: [], premiumPickyErrors: [] })");
    // After the script has read its literals, the first phrase holds only backslashes and letters,
    // while the second also ends in a real lone surrogate. Only that surrogate may disappear,
    // which leaves the blank at the end of contextPhrase.
    auto checked = runOnEngine(loop_, [field]() -> Task<AllErrorsInterface> { co_return co_await field->check(); });
    const auto result = checked.result();
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].originalPhrase, "C:\\Temp\\ud800");
    EXPECT_EQ(result.errors[0].contextPhrase, "x\\udb12y ");
    EXPECT_EQ(result.errors[0].start, 3);
}

TEST_F(EngineTextField, ABridgeFailureLogsTheValueAsPrivate) {
    platform::foundation::LogCapture capture;
    auto field = create("a1");
    // A bare string stands where an object with code and name is expected, so the conversion fails
    // while holding text that could be the user's.
    evaluate("textField_a1.getLanguage = function () { return 'Dear Anna, the results'; }");
    EXPECT_THROW(field->getLanguage(), TextFieldError);
    // The log must show a placeholder for the value; the check after it makes sure that no part of
    // the text slipped in elsewhere.
    EXPECT_TRUE(capture.contains("> encode to JSON data failed :\n\t - <private>"));
    EXPECT_FALSE(capture.contains("Dear Anna"));
}

TEST_F(EngineTextField, AfterDestroyTheFieldReachesNothing) {
    auto field = create("a1");
    field->destroy();
    // The script object's own destroy runs, and the global name is gone afterwards.
    EXPECT_EQ(evaluate("calls[calls.length - 1] + ' ' + typeof textField_a1"), "destroy undefined");
    try {
        // The handle outlives the script object, and each query then fails in its own way:
        // getLanguage throws, getErrors gives empty lists, and config is unset.
        field->getLanguage();
        FAIL();
    } catch (const TextFieldError& error) {
        EXPECT_EQ(error.category(), ErrorCategory::invalidResponse);
        EXPECT_EQ(error.message(), "JSValue result conversion to JSON failed");
    }
    EXPECT_TRUE(field->getErrors().errors.empty());
    EXPECT_FALSE(field->config());
}

}  // namespace
}  // namespace MXCore
