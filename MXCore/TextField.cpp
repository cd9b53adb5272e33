/*
 * Drives a text field object that lives in the script context, where it is stored under a key made
 * from the field's id. Commands look the object up and call a method on it at once; check and the
 * paraphrasing calls run as tasks on the script actor. Results come back as JSON text, which is
 * decoded into the program's types, and error lists are first cleaned of surrogate escapes and
 * passed through the match cache. Failures in encoding, decoding and asynchronous calls reach the
 * caller as TextFieldError, while cancellation passes through unchanged.
 */
#include "MXCore/TextField.hpp"

#include "JavascriptRuntime/JSActor.hpp"
#include "JavascriptRuntime/PromiseHelpers.hpp"
#include "JavascriptRuntime/ValueBridge.hpp"
#include "platform/foundation/PercentEncoding.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Task.hpp"

namespace MXCore {

using JavascriptRuntime::JSValue;
using platform::runtime::Task;
using ErrorCategory = TextFieldError::Category;
namespace json = platform::foundation::json;
namespace foundation = platform::foundation;

namespace {

// A surrogate escape ("\ud800") only where its backslash is not itself escaped:
// in "C:\\ud800" the text holds a backslash and the letters "ud800". Runs of
// escaped backslashes before it are kept ($1).
constexpr const char* kSurrogateEscapePattern = "(?<!\\\\)((?:\\\\\\\\)*)\\\\u[dD][89a-fA-F][0-9a-fA-F]{2}";

// Stands for a null or undefined answer in getErrors and runCheck, which treat it as a text
// without matches.
AllErrorsInterface noErrors() { return {}; }

// Whether `document` holds "\\u" and a surrogate's first two digits anywhere:
// most results hold none, and then need no cleaning at all.
bool mayHoldSurrogateEscape(std::string_view document) {
    for (auto at = document.find("\\u"); at != std::string_view::npos; at = document.find("\\u", at + 1)) {
        if (at + 3 < document.size() && (document[at + 2] == 'd' || document[at + 2] == 'D') &&
            std::string_view("89abcdefABCDEF").find(document[at + 3]) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Members are initialized in the order the class declares them: environment_ has to come before
// the two coders that read it, and instanceKey_ before id_, which moves the id away. The id "main"
// gives the key "textField_main".
TextField::TextField(std::string id, std::shared_ptr<MXCoreEnvironment> environment)
    : environment_(std::move(environment)),
      encoder_(environment_->encoder()),
      decoder_(environment_->decoder()),
      instanceKey_("textField_" + id),
      id_(std::move(id)) {}

// Builds the script object in one of two ways: with the TextField constructor when there is no
// adapter configuration, else through createTextField. Returns nullptr when the context has no
// such constructor; the other failures handled here throw.
std::shared_ptr<TextField> TextField::create(const TextFieldConfig& config,
                                             const std::optional<AdapterConfig>& adapterConfig,
                                             std::shared_ptr<MXCoreEnvironment> environment) {
    // Comes before anything touches the context, and before environment is moved into the field.
    if (!environment->isEngineAvailable()) {
        throw TextFieldError(ErrorCategory::invalidJSContext, "The checking engine is not loaded");
    }
    // The field is owned by a shared_ptr from the start, which the asynchronous calls need for
    // shared_from_this.
    std::shared_ptr<TextField> field(new TextField(config.instanceId, std::move(environment)));
    auto& context = field->context();

    std::string configData;
    try {
        configData = field->encoder_.encode(config);
    } catch (const EncodingError&) {
        throw TextFieldError(ErrorCategory::invalidInput, "Failed to encode TextFieldConfig as JSON", std::current_exception());
    }
    std::optional<JSValue> configValue;
    try {
        configValue = JavascriptRuntime::encodeToJSValue(context, configData);
    } catch (...) {
        throw TextFieldError::fromJSError(std::current_exception(), ErrorCategory::unspecific);
    }

    if (!adapterConfig) {
        const JSValue constructor = context.objectForKey("TextField");
        if (constructor.isUndefined()) return nullptr;
        context.setObject(constructor.construct({*configValue}), field->instanceKey_);
        return field;
    }

    std::string adapterData;
    try {
        adapterData = field->encoder_.encode(*adapterConfig);
    } catch (const EncodingError&) {
        throw TextFieldError(ErrorCategory::invalidInput, "Failed to encode Adapterconfig as JSON", std::current_exception());
    }
    std::optional<JSValue> adapterValue;
    try {
        adapterValue = JavascriptRuntime::encodeToJSValue(context, adapterData);
    } catch (...) {
        throw TextFieldError(ErrorCategory::runtimeError, "Call function 'setSrConfig' failed", std::current_exception());
    }
    // The adapter configuration is set again for every text field.
    JavascriptRuntime::callFunction(context, "setSrConfig", {*adapterValue});
    // Runs after setSrConfig, so the adapter configuration is in place when the field is created.
    context.setObject(JavascriptRuntime::callFunction(context, "createTextField", {*configValue}), field->instanceKey_);
    return field;
}

// The object is looked up on each call and no handle is kept here. A second field with the same id
// in the same context would take over the slot, so ids must differ among live fields.
JSValue TextField::jsObject() const { return context().objectForKey(instanceKey_); }

std::optional<TextFieldConfig> TextField::config() const {
    // Any failure, from a missing object to a config that does not decode, ends as nullopt.
    try {
        return decoder_.decode<TextFieldConfig>(JavascriptRuntime::encodeToJSONData(jsObject().property("config")));
    } catch (...) {
        return std::nullopt;
    }
}

JSValue TextField::invoke(const char* method, const std::vector<JSValue>& arguments) {
    return jsObject().invokeMethod(method, arguments);
}

// ---- commands ---------------------------------------------------------------

void TextField::destroy() {
    // The engine's own destroy has to run while the key still leads to the object. Overwriting the
    // slot afterwards drops the context's reference, and later commands on this field find
    // undefined.
    invoke("destroy", {});
    context().setObject(context().makeUndefined(), instanceKey_);
}

void TextField::setPreferredLanguages(const std::vector<std::string>& languages) {
    std::vector<JSValue> codes;
    for (const auto& code : languages) codes.push_back(context().makeString(code));
    invoke("setPreferredLanguages", {context().makeArray(codes)});
}

void TextField::setForcePreferredLanguages(bool force) {
    invoke("setForcePreferredLanguages", {context().makeBoolean(force)});
}

void TextField::setForceLangCheck(bool force) { invoke("setForceLangCheck", {context().makeBoolean(force)}); }

void TextField::setLanguage(const std::string& code, const std::string& variant) {
    invoke("setLanguage", {context().makeString(code), context().makeString(variant)});
}

// The text is handed over as UTF-16, the unit in which the offsets of the matches are counted.
void TextField::setText(const std::u16string& text) { invoke("setText", {context().makeString(text)}); }

void TextField::setCheckLevel(CheckLevel level) { invoke("setCheckLevel", {context().makeString(rawValue(level))}); }

void TextField::resetErrors() { invoke("resetErrors", {}); }

void TextField::ignoreWord(const std::string& word) { invoke("ignoreWord", {context().makeString(word)}); }

void TextField::ignoreRule(const std::map<std::string, std::string>& rule) {
    JSValue object = context().makeObject();
    // The pairs become string properties of a plain script object; an empty map gives an object
    // without properties.
    for (const auto& [key, value] : rule) object.setProperty(key, context().makeString(value));
    invoke("ignoreRule", {object});
}

void TextField::addToDictionary(const std::string& word) { invoke("addToDictionary", {context().makeString(word)}); }

// ---- reading results --------------------------------------------------------

std::string TextField::encodeResult(const char* signature, const JSValue& value) {
    // The signature serves only to name the call in the log.
    try {
        return JavascriptRuntime::encodeToJSONData(value);
    } catch (const JavascriptRuntime::JSValueCodingError& error) {
        // The bridge's message quotes the value, which holds phrases of the user's text.
        log_.error("🚇 %s > encode to JSON data failed :\n\t - %{private}@", signature, error);
        throw TextFieldError::fromJSError(std::current_exception(), ErrorCategory::unspecific);
    }
}

std::string TextField::encodeCleanedResult(const char* signature, const JSValue& value) {
    // The engine's own serialisation, cleaned, is read once, by the decoder:
    // the bridge's well-formedness check would parse a large result a second
    // time only to refuse the escapes the cleaning removes anyway.
    if (value.isObject() && !value.isDate()) {
        // Only text that begins an object or an array is taken. An object can also serialize to a
        // bare string or number, or to nothing; such values, like dates and primitives, go to
        // encodeResult below.
        if (auto text = value.toJSONText(); text && !text->empty() && (text->front() == '{' || text->front() == '[')) {
            return removeUnicodeSurrogates(*text);
        }
    }
    return encodeResult(signature, value);
}

template <typename T>
T TextField::decodeResult(const char* signature, const JSValue& value, bool clean) {
    return decodeDocument<T>(signature, clean ? encodeCleanedResult(signature, value) : encodeResult(signature, value));
}

AllErrorsInterface TextField::decodeErrors(const char* signature, const JSValue& value) {
    const std::string document = encodeCleanedResult(signature, value);
    // Nullopt covers both a document of another shape and a match that does not decode; the full
    // decode below tells them apart, by succeeding or by throwing.
    if (auto reused = matchDecoder_.decode(document, decoder_)) return std::move(*reused);
    // The failed attempt may already have moved matches out of the cache, so the next result
    // starts from an empty one.
    matchDecoder_.clear();
    return decodeDocument<AllErrorsInterface>(signature, document);
}

template <typename T>
T TextField::decodeDocument(const char* signature, const std::string& document) {
    try {
        return decoder_.decode<T>(document);
    } catch (const json::DecodingError& error) {
        // The document is logged only when it is valid UTF-8; otherwise a fixed text takes its
        // place.
        log_.error("🚇 %s > decoding failed :\n\t - %{public}@\n%s", signature, error,
                   foundation::isValidUtf8(document) ? document : std::string("no valid string data"));
        throw TextFieldError::fromJSError(std::current_exception(), ErrorCategory::invalidResponse, "Decode JSON failed");
    }
}

bool TextField::isLanguageForced() { return invoke("isLanguageForced", {}).toBool(); }

TextField::LanguageInfo TextField::getLanguage() {
    const JSValue value = invoke("getLanguage", {});
    // A missing language is an error, unlike missing matches in getErrors: there is no neutral
    // value to return.
    if (JavascriptRuntime::isUndefinedOrNull(value)) {
        throw TextFieldError(ErrorCategory::invalidResponse, "JSValue result conversion to JSON failed");
    }
    return decodeResult<LanguageInfo>("getLanguage()", value, false);
}

AllErrorsInterface TextField::getErrors() {
    const JSValue value = invoke("getErrors", {});
    if (JavascriptRuntime::isUndefinedOrNull(value)) {
        log_.error("🚇 getErrors > could not get errors");
        return noErrors();
    }
    return decodeErrors("getErrors()", value);
}

std::vector<TextOffset> TextField::getSentenceRanges() {
    const JSValue value = invoke("getSentenceRanges", {});
    if (JavascriptRuntime::isUndefinedOrNull(value)) {
        // Keeps null and undefined apart in the log and in the thrown message, though both fail in
        // the same way.
        const std::string text = std::string("returned null or undefined: ") + (value.isNull() ? "null" : "undefined");
        log_.error("%s > JavaScript %s", "getSentenceRanges()", text);
        throw TextFieldError(ErrorCategory::invalidResponse, "getSentenceRanges " + text);
    }
    return decodeResult<std::vector<TextOffset>>("getSentenceRanges()", value, false);
}

std::vector<Paragraph> TextField::getChangedParagraphs(const std::u16string& oldText, const std::u16string& newText) {
    const JSValue value = invoke("getChangedParagraphs", {context().makeString(oldText), context().makeString(newText)});
    return decodeResult<std::vector<Paragraph>>("getChangedParagraphs(oldText:newText:)", value, false);
}

// Both parameters are taken by value because the coroutine can be suspended before it uses them;
// references to a caller's temporaries could dangle by then.
Task<JSValue> TextField::invokeAsync(std::string method, std::vector<JSValue> arguments) {
    // The object is looked up and called only after this hop, so the script context is used on its
    // own executor.
    co_await platform::runtime::hopTo(JavascriptRuntime::JSActor::shared().executor());
    std::exception_ptr failure;
    try {
        // Awaiting inside the try block is what brings a rejected promise to the handlers below.
        // The method name is not moved, since the error message still needs it.
        co_return co_await JavascriptRuntime::invokeAsyncMethod(jsObject(), method, std::move(arguments));
    } catch (const platform::runtime::CancellationError&) {
        // Passed on as it is, so that a caller can tell a cancelled call from a failed one.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw TextFieldError::fromJSError(failure, ErrorCategory::runtimeError, "Invoke '" + method + "' failed");
}

Task<AllErrorsInterface> TextField::check() {
    // The coroutine runCheck holds only a plain this pointer; the shared pointer captured in the
    // closure is what keeps the field alive for it.
    return JavascriptRuntime::JSActor::shared().run([self = shared_from_this()] { return self->runCheck(); });
}

Task<AllErrorsInterface> TextField::runCheck() {
    const JSValue value = co_await invokeAsync(std::string("check"), std::vector<JSValue>());
    // Placed right after the engine's work and before the null test, so it also runs when the
    // check gives no result. A check that throws skips it.
    environment_->collectGarbageIfDue();
    if (JavascriptRuntime::isUndefinedOrNull(value)) co_return noErrors();
    co_return decodeErrors("check()", value);
}

Task<ParaphrasingProposalResult> TextField::getRephrasings(std::u16string sentence, bool inhouseOnly) {
    // The closure is mutable so that the sentence can be moved out of it, which makes it good for
    // a single call.
    return JavascriptRuntime::JSActor::shared().run(
        [self = shared_from_this(), sentence = std::move(sentence), inhouseOnly]() mutable {
            return self->runGetRephrasings(std::move(sentence), inhouseOnly);
        });
}

Task<ParaphrasingProposalResult> TextField::runGetRephrasings(std::u16string sentence, bool inhouseOnly) {
    // The arguments are made in the context before invokeAsync hops to the executor, so this must
    // already run on the actor, as it does when started through getRephrasings.
    std::vector<JSValue> arguments{context().makeString(sentence), context().makeBoolean(inhouseOnly)};
    const JSValue value = co_await invokeAsync(std::string("getRephrasings"), std::move(arguments));
    co_return decodeResult<ParaphrasingProposalResult>("getRephrasings(sentence:inhouseOnly:)", value, false);
}

Task<std::optional<ParaphrasingProposalObject>> TextField::getSplitSentenceSuggestion(std::u16string sentence,
                                                                                     bool inhouseOnly) {
    return JavascriptRuntime::JSActor::shared().run(
        [self = shared_from_this(), sentence = std::move(sentence), inhouseOnly]() mutable {
            return self->runGetSplitSentenceSuggestion(std::move(sentence), inhouseOnly);
        });
}

Task<std::optional<ParaphrasingProposalObject>> TextField::runGetSplitSentenceSuggestion(std::u16string sentence,
                                                                                        bool inhouseOnly) {
    std::vector<JSValue> arguments{context().makeString(sentence), context().makeBoolean(inhouseOnly)};
    const JSValue value = co_await invokeAsync(std::string("getSplitSentenceSuggestion"), std::move(arguments));
    // A null or undefined answer throws invalidResponse, so an optional that is returned holds a
    // proposal.
    if (JavascriptRuntime::isUndefinedOrNull(value)) {
        throw TextFieldError(ErrorCategory::invalidResponse, "JSValue result conversion to JSON failed");
    }
    co_return decodeResult<ParaphrasingProposalObject>("getSplitSentenceSuggestion(sentence:inhouseOnly:)", value,
                                                       false);
}

// ---- cleaning ---------------------------------------------------------------

std::u16string TextField::removeUnicodeSurrogates(std::u16string_view text) {
    if (!unicodeSurrogateRegex_) unicodeSurrogateRegex_.emplace(std::string_view(kSurrogateEscapePattern));
    std::u16string cleaned = unicodeSurrogateRegex_->replaceAll(text, u"$1");
    // A replacement can only shorten the text, so equal sizes mean that nothing matched.
    if (cleaned.size() != text.size()) {
        log_.info("🚇 %s > removed %ld Unicode surrogate strings", "removeUnicodeSurrogates(from:)",
                  static_cast<long>(text.size() - cleaned.size()));
    }
    return cleaned;
}

std::string TextField::removeUnicodeSurrogates(const std::string& document) {
    // Text that is not valid UTF-8 cannot be converted for the pattern; it is returned unchanged
    // and left to the decoder.
    if (!foundation::isValidUtf8(document)) {
        log_.error("🚇 %s > could not decode JSON data to string", "removeUnicodeSurrogates(from:)");
        return document;
    }
    // Spares the usual result the conversion to UTF-16 and back, which would copy the whole
    // document twice.
    if (!mayHoldSurrogateEscape(document)) return document;
    // The converted text is a temporary that lives until the end of this statement; the view of it
    // must not be kept longer, and cleaned is a string of its own.
    const std::u16string cleaned = removeUnicodeSurrogates(std::u16string_view(foundation::toUtf16(document)));
    // The pattern removes whole escapes only, so the result is always well formed.
    return foundation::toUtf8(cleaned);
}

}  // namespace MXCore
