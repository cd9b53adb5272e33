// The text field's AI commands: paraphrasing and write-ahead through the
// engine-wide `grammarCheckerCore.getAICommandSuggestions`.
#include "MXCore/MultiSentenceParaphrasingRequest.hpp"
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/PromiseHelpers.hpp"
#include "JavascriptRuntime/ValueBridge.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace MXCore {

using JavascriptRuntime::JSValue;
using platform::runtime::Task;
using ErrorCategory = TextFieldError::Category;
namespace json = platform::foundation::json;

namespace {

// These signature texts serve as the label in the log lines of the two commands and are also
// handed to the shared helpers that take a signature.
constexpr const char* kRephrasingSignature = "getRephrasing(texts:language:mode:variantCounts:customCommandInput:)";
constexpr const char* kWriteAheadSignature = "getWriteAhead(text:language:attemptCount:customCommandInput:)";

// Below 300 succeeds; 300 to 499 is the request's fault, 500 and above the answer's.
void applyStatusRule(int statusCode, const std::optional<std::string>& errorMessage) {
    // Everything below 300 returns, so 299 passes, 404 throws invalidRequest and 503 throws
    // invalidResponse. The thrown error carries the engine's own message, if there is one, and the
    // status code.
    if (statusCode < 300) return;
    throw TextFieldError(statusCode < 500 ? ErrorCategory::invalidRequest : ErrorCategory::invalidResponse, errorMessage, nullptr,
                         statusCode);
}

// A linear search; an empty mode list offers nothing.
bool offers(const std::vector<MultiSentenceParaphrasingMode>& modes, MultiSentenceParaphrasingMode mode) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace

// Builds values in the engine's context, so it has to run on JSActor. The dialect travels as a
// header next to the request and is not part of the request itself.
JSValue TextField::aiCommandOptions(ParaphrasingLanguage language) {
    JSValue headers = context().makeObject();
    headers.setProperty("sr-dialect", context().makeString(caseName(language)));
    JSValue options = context().makeObject();
    options.setProperty("headers", headers);
    return options;
}

// Shared by both AI commands. It awaits the engine's promise and gives back the raw JavaScript
// value, leaving decoding and the status check to the caller. The request is taken by value so
// that the coroutine owns it while suspended.
Task<JSValue> TextField::aiCommand(const char* signature, JSValue request, ParaphrasingLanguage language) {
    (void)signature;
    // Looked up on each call and never cached in the field, so the call uses whatever the context
    // holds at that moment.
    const JSValue core = context().objectForKey("grammarCheckerCore");
    std::exception_ptr failure;
    try {
        // Built inside the try, so a failure while making the options is reported in the same way
        // as a failed call.
        std::vector<JSValue> arguments{std::move(request), aiCommandOptions(language)};
        co_return co_await JavascriptRuntime::invokeAsyncMethod(core, std::string("getAICommandSuggestions"),
                                                                std::move(arguments));
    } catch (const platform::runtime::CancellationError&) {
        // Cancellation passes through untouched; wrapped as a runtimeError it would look to
        // callers like an engine failure.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only after a caught failure, because the successful path has already returned from
    // inside the try.
    throw TextFieldError::fromJSError(failure, ErrorCategory::runtimeError, "Invoke 'getAICommandSuggestions' failed");
}

// Not a coroutine itself: it queues the body on JSActor and returns that task. The captured self
// holds the field, since the body works through a plain this. shared_from_this requires the field
// to be owned by a shared_ptr.
Task<MultiSentenceParaphraserResponse> TextField::getRephrasing(std::vector<std::u16string> texts,
                                                                ParaphrasingLanguage language,
                                                                MultiSentenceParaphrasingMode mode, int variantCounts,
                                                                std::optional<std::u16string> customCommandInput) {
    return JavascriptRuntime::JSActor::shared().run(
        [self = shared_from_this(), texts = std::move(texts), language, mode, variantCounts,
         customCommandInput = std::move(customCommandInput)]() mutable {
            // Moving out of the captures needs the mutable lambda and leaves them spent, so the
            // lambda is good for one call.
            return self->runGetRephrasing(std::move(texts), language, mode, variantCounts, std::move(customCommandInput));
        });
}

// Rejects in a fixed order before the engine is asked: first a missing engine, then an unsupported
// mode. Only then does it send the request, decode the answer and apply the status rule.
Task<MultiSentenceParaphraserResponse> TextField::runGetRephrasing(std::vector<std::u16string> texts,
                                                                   ParaphrasingLanguage language,
                                                                   MultiSentenceParaphrasingMode mode,
                                                                   int variantCounts,
                                                                   std::optional<std::u16string> customCommandInput) {
    // Values here always know their context; only an engine that never loaded has none.
    if (!environment_->isEngineAvailable()) {
        log_.error("%s > context is nil", kRephrasingSignature);
        throw TextFieldError(ErrorCategory::invalidJSContext);
    }
    // Read from the engine's object on every call, so a changed premium state counts at once. When
    // no configuration can be read, the user is treated as not premium.
    const auto fieldConfig = config();
    const bool isPremium = fieldConfig && fieldConfig->isPremium;
    // Two reasons for refusal are told apart. A mode found only in the premium list gives
    // premiumNeeded to a non-premium user; a mode in neither list, or one a premium user lacks,
    // gives languageNotSupported.
    if (!offers(supportedModes(language, isPremium), mode)) {
        if (!isPremium && offers(supportedModes(language, true), mode)) throw TextFieldError(ErrorCategory::premiumNeeded);
        throw TextFieldError(ErrorCategory::languageNotSupported,
                             "Paraphrasing is not supported for " + std::string(caseName(language)));
    }

    // The texts are moved into the request here and must not be read from the parameter
    // afterwards.
    const MultiSentenceParaphrasingRequest request{std::move(texts), mode, variantCounts, std::move(customCommandInput)};
    const JSValue value = co_await aiCommand(kRephrasingSignature, request.scriptValue(context()), language);
    const std::string document = encodeResult(kRephrasingSignature, value);
    MultiSentenceParaphraserResponse answer;
    try {
        answer = decoder_.decode<MultiSentenceParaphraserResponse>(document);
    } catch (const json::DecodingError& error) {
        // Only a DecodingError is turned into invalidResponse; other exceptions leave unchanged.
        // The original error is kept as the cause.
        log_.error("🚇 %s > decoding failed :\n\t - %{public}@\n%s", kRephrasingSignature, error, document);
        throw TextFieldError(ErrorCategory::invalidResponse, "Decoding JSON response failed", std::current_exception());
    }
    // A fulfilled promise does not yet mean success: the status is part of the decoded answer, so
    // this check can only follow decoding.
    applyStatusRule(answer.statusCode, answer.errorMessage);
    co_return answer;
}

// The single text becomes a list of one and takes the path of the list overload, so both share the
// same checks.
Task<MultiSentenceParaphraserResponse> TextField::getRephrasing(std::u16string text, ParaphrasingLanguage language,
                                                                MultiSentenceParaphrasingMode mode, int variantCounts,
                                                                std::optional<std::u16string> customCommandInput) {
    std::vector<std::u16string> texts;
    texts.push_back(std::move(text));
    return getRephrasing(std::move(texts), language, mode, variantCounts, std::move(customCommandInput));
}

// Queues the body on JSActor with the field held, in the same way as getRephrasing.
Task<WriteAheadResponse> TextField::getWriteAhead(std::u16string text, ParaphrasingLanguage language, int attemptCount,
                                                  std::u16string customCommandInput) {
    return JavascriptRuntime::JSActor::shared().run(
        [self = shared_from_this(), text = std::move(text), language, attemptCount,
         customCommandInput = std::move(customCommandInput)]() mutable {
            return self->runGetWriteAhead(std::move(text), language, attemptCount, std::move(customCommandInput));
        });
}

// Unlike runGetRephrasing, this makes no check of the mode or the premium state on the host side.
Task<WriteAheadResponse> TextField::runGetWriteAhead(std::u16string text, ParaphrasingLanguage language,
                                                     int attemptCount, std::u16string customCommandInput) {
    if (!environment_->isEngineAvailable()) {
        log_.error("%s > context is nil", kWriteAheadSignature);
        throw TextFieldError(ErrorCategory::invalidJSContext);
    }
    // Zero and negative counts fail here, before any JavaScript value is made.
    if (attemptCount <= 0) throw TextFieldError(ErrorCategory::invalidInput, "attemptCount must be greater than 0");

    auto& context = this->context();
    // An instruction of nothing but whitespace counts as none: "  \n" trims to empty and selects
    // GEN_SECTION, while "shorter" selects CUSTOM.
    const bool custom = !platform::foundation::trimmingWhitespaceAndNewlines(customCommandInput).empty();
    JSValue entry = context.makeObject();
    // The whole text goes in as "pre", with "text" and "post" left empty but present.
    entry.setProperty("pre", context.makeString(text));
    entry.setProperty("text", context.makeString(std::u16string()));
    entry.setProperty("post", context.makeString(std::u16string()));
    JSValue request = context.makeObject();
    request.setProperty("command", context.makeString(std::string(custom ? "CUSTOM" : "GEN_SECTION")));
    request.setProperty("attemptCount", context.makeNumber(attemptCount));
    // Sent as given, untrimmed, and also when the command is GEN_SECTION.
    request.setProperty("customCommandInput", context.makeString(customCommandInput));
    // The engine takes a list of texts; write-ahead always sends exactly one entry.
    const std::vector<JSValue> entries{entry};
    request.setProperty("texts", context.makeArray(entries));

    const JSValue value = co_await aiCommand(kWriteAheadSignature, request, language);
    // An undefined or null result gets its own message here, ahead of the encoding and decoding
    // steps.
    if (JavascriptRuntime::isUndefinedOrNull(value)) {
        throw TextFieldError(ErrorCategory::invalidResponse, "JSValue result conversion to JSON failed");
    }
    WriteAheadResponse answer;
    try {
        // Encoding and decoding share this try, so a std::exception from either step becomes
        // invalidResponse with the cause attached.
        answer = decoder_.decode<WriteAheadResponse>(JavascriptRuntime::encodeToJSONData(value));
    } catch (const std::exception& error) {
        log_.error("🚇 %s > decoding failed :\n\t - %{public}@", kWriteAheadSignature, error);
        throw TextFieldError(ErrorCategory::invalidResponse, "Decoding JSON response failed", std::current_exception());
    }
    // The same rule as for paraphrasing: an answer that decodes well can still carry a status of
    // 300 or more and then throws.
    applyStatusRule(answer.statusCode, answer.errorMessage);
    co_return answer;
}

}  // namespace MXCore
