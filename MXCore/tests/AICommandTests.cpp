/*
 * Checks how TextField's rephrasing and write-ahead calls treat arguments, accounts, status codes
 * and broken answers, using a small scripted engine. A test sets `answer` through evaluate, runs a
 * call on the loop, then reads the result or the error and what the script stored in `received`.
 * Script and test share these globals through the one JavaScript context, so changes last until
 * the test ends. GoogleTest builds a new fixture for each test, which starts again with an empty
 * `received` and the default answer.
 */
#include "EngineFixture.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using namespace MXCore::testing;
using ErrorCategory = TextFieldError::Category;
using Mode = MultiSentenceParaphrasingMode;
using Language = ParaphrasingLanguage;
using platform::runtime::Task;

// An engine whose AI command records its two documents and answers `self.answer`.
const char* kFakeCore = R"(
    self.answer = { suggestions: [{ id: 's1', texts: [{ text: 'Done.' }] }], statusCode: 200 };
    self.received = [];
    self.grammarCheckerCore = {
        getAICommandSuggestions: function (request, options) {
            received.push({ request: request, options: options });
            return Promise.resolve(self.answer);
        },
    };
    self.setSrConfig = function () {};
    self.createTextField = function (config) { return { config: config }; };
)";

class AICommands : public ::testing::Test {
protected:
    // Two of the three scripts are empty; the globals the tests use all come from kFakeCore.
    AICommands()
        : environment_(makeEnvironment(fakeScripts(
              {{"umd-gc-core-2.25.7_ios", ""}, {"client", ""}, {"merivox.core_f34ec9fb_MR-4427", kFakeCore}}))) {}

    // Each field gets the identifier "f", which is why a test can reach its script object as
    // `textField_f`.
    std::shared_ptr<TextField> field(bool premium) {
        return TextField::create(fieldConfig("f", CheckLevel::hiddenPicky, premium), adapterConfig(), environment_);
    }
    Task<MultiSentenceParaphraserResponse> rephrase(std::shared_ptr<TextField> field, Language language, Mode mode) {
        // The captures are copies, so the closure shares ownership of the field and does not
        // depend on the caller's variables.
        return runOnEngine(loop_, [field, language, mode]() -> Task<MultiSentenceParaphraserResponse> {
            co_return co_await field->getRephrasing(u"A sentence.", language, mode, 1, std::nullopt);
        });
    }
    Task<WriteAheadResponse> writeAhead(std::shared_ptr<TextField> field, int attempt, std::u16string instruction) {
        return runOnEngine(loop_, [field, attempt, instruction]() -> Task<WriteAheadResponse> {
            co_return co_await field->getWriteAhead(u"Dear team,", Language::en, attempt, instruction);
        });
    }
    std::string evaluate(const std::string& script) { return environment_->context().evaluateScript(script).toString(); }

    // Declared before the environment, so it is destroyed after it.
    platform::runtime::TestLoop loop_;
    std::shared_ptr<MXCoreEnvironment> environment_;
};

// Formal is refused for a free account while fluency passes. Language is a separate gate: jp with
// fluency is refused even for a premium account, though ParaphrasingDocuments shows jp working
// with the standard mode.
TEST_F(AICommands, PremiumAndLanguageGates) {
    struct Case {
        bool premium;
        Language language;
        Mode mode;
        // Empty means that the call is expected to succeed.
        std::optional<ErrorCategory> refusal;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        {false, Language::en, Mode::formal, ErrorCategory::premiumNeeded, std::nullopt},
        {false, Language::en, Mode::fluency, std::nullopt, std::nullopt},
        {false, Language::ca, Mode::standard, ErrorCategory::languageNotSupported, "Paraphrasing is not supported for ca"},
        {true, Language::jp, Mode::fluency, ErrorCategory::languageNotSupported, "Paraphrasing is not supported for jp"},
        {true, Language::en, Mode::formal, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // All cases share one environment, so the record is cleared to make the counts below
        // belong to this case alone.
        evaluate("received = []");
        auto task = rephrase(field(c.premium), c.language, c.mode);
        if (c.refusal) {
            EXPECT_EQ(errorOf(task).category(), *c.refusal) << rawValue(c.mode);
            EXPECT_EQ(errorOf(task).message(), c.message);
            EXPECT_EQ(evaluate("received.length"), "0") << "the engine is not asked";
        } else {
            EXPECT_EQ(task.result().suggestions.at(0).texts.at(0).text, "Done.");
            EXPECT_EQ(evaluate("received.length"), "1");
        }
    }
}

TEST_F(AICommands, AnUnreadableConfigCountsAsAFreeAccount) {
    auto premium = field(true);
    // The field was created as premium, and only its script-side config is overwritten afterwards.
    // The refusal shows that the account state is read from there at call time and that a value of
    // the wrong type does not grant premium.
    evaluate("textField_f.config = 'broken'");
    EXPECT_EQ(errorOf(rephrase(premium, Language::en, Mode::formal)).category(), ErrorCategory::premiumNeeded);
}

// Each input text becomes its own entry with empty `pre` and `post`, and the language travels as a
// header in the options, not in the request. JSON.stringify keeps insertion order, so these
// comparisons also fix the order of the keys.
TEST_F(AICommands, ParaphrasingDocuments) {
    auto task = runOnEngine(loop_, [field = field(true)]() -> Task<MultiSentenceParaphraserResponse> {
        std::vector<std::u16string> texts;
        texts.push_back(u"One.");
        texts.push_back(u"Two.");
        co_return co_await field->getRephrasing(std::move(texts), Language::jp, Mode::standard, 2, std::nullopt);
    });
    ASSERT_NO_THROW(task.result());
    EXPECT_EQ(evaluate("JSON.stringify(received[0].request)"),
              R"({"command":"PPHR_STANDARD","customCommandInput":"","variantsCount":2,)"
              R"("texts":[{"pre":"","text":"One.","post":""},{"pre":"","text":"Two.","post":""}]})");
    EXPECT_EQ(evaluate("JSON.stringify(received[0].options)"), R"({"headers":{"sr-dialect":"jp"}})");
}

// An instruction of only whitespace still selects GEN_SECTION but is passed on unchanged, whereas
// "shorter" selects CUSTOM. The text already written goes into `pre`, and `text` stays empty.
TEST_F(AICommands, WriteAheadDocumentsAndArgumentCheck) {
    auto blank = writeAhead(field(false), 1, u"  \n");
    ASSERT_NO_THROW(blank.result());
    // In the raw string `\n` is a backslash and an n, which is how JSON.stringify writes the line
    // break.
    EXPECT_EQ(evaluate("JSON.stringify(received[0].request)"),
              R"({"command":"GEN_SECTION","attemptCount":1,"customCommandInput":"  \n",)"
              R"("texts":[{"pre":"Dear team,","text":"","post":""}]})");
    auto custom = writeAhead(field(false), 2, u"shorter");
    ASSERT_NO_THROW(custom.result());
    EXPECT_EQ(evaluate("received[1].request.command"), "CUSTOM");

    auto refused = writeAhead(field(false), 0, u"");
    EXPECT_EQ(errorOf(refused).category(), ErrorCategory::invalidInput);
    EXPECT_EQ(errorOf(refused).message(), "attemptCount must be greater than 0");
    // Still the two earlier calls: attempt 0 was refused before the engine was asked.
    EXPECT_EQ(evaluate("received.length"), "2");
}

// Walks the edges of the status ranges: 299 and even -1 count as answers, 300 and 499 are
// invalidRequest, 503 is invalidResponse. Both commands must follow the same rule.
TEST_F(AICommands, StatusRule) {
    struct Case {
        int status;
        std::optional<ErrorCategory> category;
    };
    for (const auto& c : {Case{299, std::nullopt}, Case{-1, std::nullopt}, Case{300, ErrorCategory::invalidRequest},
                          Case{499, ErrorCategory::invalidRequest}, Case{503, ErrorCategory::invalidResponse}}) {
        evaluate("answer = { suggestions: [], statusCode: " + std::to_string(c.status) + ", errorMessage: 'why' }");
        auto paraphrase = rephrase(field(false), Language::en, Mode::standard);
        auto ahead = writeAhead(field(false), 1, u"");
        if (!c.category) {
            EXPECT_EQ(paraphrase.result().statusCode, c.status);
            EXPECT_EQ(ahead.result().statusCode, c.status);
            // An accepted status returns the answer although it carries an errorMessage, so there
            // is no error to inspect.
            continue;
        }
        for (const auto& error : {errorOf(paraphrase), errorOf(ahead)}) {
            EXPECT_EQ(error.category(), *c.category) << c.status;
            EXPECT_EQ(error.code(), c.status);
            // The answer's errorMessage becomes the error's message, and its statusCode the code.
            EXPECT_EQ(error.message(), "why");
        }
    }
}

TEST_F(AICommands, MissingAndUndecodableAnswers) {
    // A null answer fails in both commands but is reported differently: the paraphrase carries the
    // JSValueCodingError text that fromJSError builds, write-ahead a fixed message.
    evaluate("answer = null");
    const auto paraphrase = errorOf(rephrase(field(false), Language::en, Mode::standard));
    EXPECT_EQ(paraphrase.category(), ErrorCategory::invalidResponse) << "fails converting to JSON";
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(paraphrase.message()->rfind("JSValueCodingError: ", 0), 0u);
    const auto ahead = errorOf(writeAhead(field(false), 1, u""));
    EXPECT_EQ(ahead.message(), "JSValue result conversion to JSON failed");

    // Valid JSON without the required statusCode, so conversion succeeds and decoding fails.
    evaluate("answer = { suggestions: [] }");
    EXPECT_EQ(errorOf(rephrase(field(false), Language::en, Mode::standard)).message(), "Decoding JSON response failed");
    EXPECT_EQ(errorOf(writeAhead(field(false), 1, u"")).message(), "Decoding JSON response failed");

    // A rejection with a known `reason` takes its category from the name table in fromJSError.
    evaluate("grammarCheckerCore.getAICommandSuggestions = function () { return Promise.reject({ reason: 'InvalidCredentials' }); }");
    EXPECT_EQ(errorOf(rephrase(field(false), Language::en, Mode::standard)).category(), ErrorCategory::invalidCredentials);
    // This has to come last, since the calls above need the core object.
    evaluate("delete self.grammarCheckerCore");
    const auto missing = errorOf(writeAhead(field(false), 1, u""));
    EXPECT_EQ(missing.category(), ErrorCategory::runtimeError);
    EXPECT_EQ(missing.message(), "Invoke 'getAICommandSuggestions' failed");
}

}  // namespace
}  // namespace MXCore
