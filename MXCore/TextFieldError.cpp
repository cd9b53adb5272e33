/*
 * Turns whatever an engine call threw into a TextFieldError, then renders and compares such
 * errors. fromJSError bridges the caught exception to a JSON userInfo and takes category, message
 * and code from it with the help of two lookup tables. After that the C++ type of the exception
 * has the last word on the category. The caught exception stays attached, and description and
 * operator== go back to it for wording and comparison. The file-local helpers keep no state and
 * answer missing keys or null exceptions with nullopt, false or nullptr.
 */
#include "MXCore/TextFieldError.hpp"

#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/PlatformErrorBridge.hpp"

#include "JavascriptRuntime/JSValueCodingError.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/URLError.hpp"

#include <array>
#include <utility>

namespace MXCore {

namespace {

using Category = TextFieldError::Category;

// Exact, case-sensitive match. An unknown name gives nullopt rather than a category, so the caller
// decides what that means; fromJSError turns it into unspecific.
std::optional<Category> categoryForName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Category>, 8> kNames{{
        {"AbortError", Category::cancelled},
        {"ConnectionError", Category::connectionError},
        {"TimeoutError", Category::connectionError},
        {"TooManyErrors", Category::tooManyMistakes},
        {"TextTooLong", Category::inputTooLong},
        {"TooManyRequests", Category::tooManyRequests},
        {"InvalidCredentials", Category::invalidCredentials},
        {"AccessDenied", Category::invalidCredentials},
    }};
    for (const auto& [known, category] : kNames) {
        if (known == name) return category;
    }
    return std::nullopt;
}

// Unlike categoryForName this has a built-in default: a code outside the table is unspecific, so
// it replaces the caller's fallback category as well.
Category categoryForCode(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, Category>, 10> kCodes{{
        {"REACHED_MAX_ACTIVE_SESSIONS", Category::sessionLimitExceeded},
        {"SESSION_CONCURRENCY_EXCEEDED", Category::sessionLimitExceeded},
        {"SESSION_UNVERIFIED", Category::invalidSession},
        {"SESSION_FAILED", Category::invalidSession},
        {"SESSION_FETCHED_FAILED", Category::invalidSession},
        {"CHECK_MAX_ACTIVE_SESSIONS_FAILED", Category::invalidSession},
        {"CONCURRENT_SESSIONS_HANDLING_FAILED", Category::invalidSession},
        {"UTILS_DETECT_LANGUAGE_ERROR", Category::runtimeError},
        {"UTILS_SENTENCE_SPLITTER_ERROR", Category::runtimeError},
        {"UTILS_GRAMMAR_CHECKER_ERROR", Category::runtimeError},
    }};
    for (const auto& [known, category] : kCodes) {
        if (known == code) return category;
    }
    return Category::unspecific;
}

std::optional<std::string> textValue(const nlohmann::json& userInfo, const char* key) {
    const auto found = userInfo.find(key);
    // A key holding another type counts as absent, which lets fromJSError go on to its next source
    // instead of throwing from get.
    if (found == userInfo.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<int> integerValue(const nlohmann::json& userInfo, const char* key) {
    const auto found = userInfo.find(key);
    if (found == userInfo.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<long long>();
    // Narrowing is checked first: 3000000000 gives nullopt instead of a wrapped int. A float such
    // as 429.0 was already turned away above.
    if (!std::in_range<int>(value)) return std::nullopt;
    return static_cast<int>(value);
}

// Tests the dynamic type of a stored exception by rethrowing it, since exception_ptr offers no
// other access. Types derived from E match too.
template <typename E>
bool holds(const std::exception_ptr& error) {
    // rethrow_exception must not be given a null pointer.
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A URL-loading error as the fetch host object puts it into a rejection ({name: "URLError", code}).
bool isURLErrorObject(const nlohmann::json& value) {
    if (!value.is_object()) return false;
    const auto name = value.find("name");
    const auto domain = value.find("domain");
    // Either mark is enough, so an object with only a matching domain also counts. A name that is
    // not a string compares unequal and does no harm.
    return (name != value.end() && *name == "URLError") || (domain != value.end() && *domain == kURLErrorDomain);
}

const JavascriptRuntime::JSValueCodingError* codingError(const std::exception_ptr& error,
                                                         std::optional<JavascriptRuntime::JSValueCodingError>& keep) {
    if (!error) return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const JavascriptRuntime::JSValueCodingError& coding) {
        // rethrow_exception may throw a copy that ends with this handler, so the error is copied
        // into the caller's `keep`. The returned pointer is valid only as long as `keep` is.
        keep.emplace(coding);
        return &*keep;
    } catch (...) {
        return nullptr;
    }
}

// Gives the headline of description. For input, request and response errors the type of the
// underlying exception selects between a coding failure and the general wording; a null one gives
// the general wording.
std::string firstLine(Category category, const std::exception_ptr& underlying) {
    switch (category) {
    case Category::invalidJSContext:
        return "JavaScript Runtime Context is not initialized or is invalid";
    case Category::invalidInput:
        return holds<EncodingError>(underlying) ? "Input could not be encoded" : "Input is invalid";
    case Category::invalidRequest:
        return holds<EncodingError>(underlying) ? "Request could not be encoded" : "Request is invalid";
    case Category::invalidResponse:
        return holds<platform::foundation::json::DecodingError>(underlying) ? "Received response could not be decoded"
                                                                            : "Received response is invalid";
    case Category::invalidCredentials:
        return "Invalid credentials";
    case Category::premiumNeeded:
        return "Premium account required";
    case Category::tooManyMistakes:
        return "Too many grammar or spelling mistakes in the input";
    case Category::inputTooLong:
        return "Input text too long";
    case Category::languageNotSupported:
        return "Language is not supported";
    case Category::runtimeError:
        return "JavaScript Runtime error";
    case Category::cancelled:
        return "Request was cancelled";
    case Category::connectionError:
        return "Connection error";
    case Category::tooManyRequests:
        return "Too many requests. Rate limit triggered.";
    case Category::sessionLimitExceeded:
        return "Too many active sessions";
    case Category::invalidSession:
        return "Invalid or unverified session";
    case Category::unspecific:
        return "Unspecific error";
    }
    // Reached only when the value is none of the enumerators, for example after a cast from an
    // integer.
    return "Unspecific error";
}

}  // namespace

TextFieldError::TextFieldError(Category category, std::optional<std::string> message,
                               std::exception_ptr underlyingError, std::optional<int> code,
                               std::optional<std::string> traceID)
    : category_(category),
      underlyingError_(std::move(underlyingError)),
      code_(code),
      traceID_(std::move(traceID)),
      message_(std::move(message)) {}

// Works in two passes: userInfo first sets category, message and code, then the type of `caught`
// may override them. Swapping the passes would let an engine name hide a decoding or connection
// failure.
TextFieldError TextFieldError::fromJSError(const std::exception_ptr& caught, Category fallbackCategory,
                                           std::optional<std::string> fallbackMessage) {
    const PlatformErrorObject platformError = bridgeToPlatformError(caught);
    const nlohmann::json& userInfo = platformError.userInfo;

    Category category = fallbackCategory;
    std::optional<std::string> message = std::move(fallbackMessage);
    // "reason" is preferred to "cause", and either one keeps "code" from being looked at.
    auto name = textValue(userInfo, "reason");
    if (!name) name = textValue(userInfo, "cause");
    if (name) {
        // The name itself becomes the message, even when it is unknown. {reason: "AccessDenied"}
        // yields invalidCredentials with the message "AccessDenied".
        message = *name;
        category = categoryForName(*name).value_or(Category::unspecific);
    } else if (auto engineCode = textValue(userInfo, "code")) {
        // Without an engine message the fallback message stays, although the category now comes
        // from the code.
        if (auto engineMessage = textValue(userInfo, "message")) message = std::move(engineMessage);
        category = categoryForCode(*engineCode);
    }

    // A "status" in userInfo wins over the bridged error's own code, so a rejection with status
    // 504 reports 504.
    std::optional<int> code = integerValue(userInfo, "status");
    if (!code) code = platformError.code;
    TextFieldError error(category, std::move(message), caught, code, textValue(userInfo, "traceID"));

    // Declared outside the chain because `coding` points into it while the branch below runs.
    std::optional<JavascriptRuntime::JSValueCodingError> keep;
    if (holds<EncodingError>(caught)) {
        error.category_ = Category::invalidRequest;
    } else if (holds<platform::foundation::json::DecodingError>(caught)) {
        error.category_ = Category::invalidResponse;
    } else if (const auto* coding = codingError(caught, keep)) {
        error.category_ = coding->category() == JavascriptRuntime::JSValueCodingError::Category::JSONToJSValue
                              ? Category::invalidInput
                              : Category::invalidResponse;
        // The coding error's text replaces any message found earlier, and the code is cleared with
        // it. The other branches change only the category.
        error.message_ = "JSValueCodingError: " + coding->description();
        error.code_ = std::nullopt;
    } else if (holds<platform::foundation::URLError>(caught) ||
               (userInfo.contains("error") && isURLErrorObject(userInfo["error"]))) {
        // Covers a native URLError as well as one nested under "error" in a rejection. contains
        // must come first, since operator[] on a const json needs the key to exist.
        error.category_ = Category::connectionError;
    }
    return error;
}

// Code, message and underlying error each add a tab-indented line when present. Code 504 with
// message "TimeoutError" gives "Connection error", "Code: 504", "Message: TimeoutError". The trace
// identifier is not printed.
std::string TextFieldError::description() const {
    std::string text = firstLine(category_, underlyingError_);
    if (code_) text += "\n\tCode: " + std::to_string(*code_);
    if (message_) text += "\n\tMessage: " + *message_;
    if (underlyingError_) text += "\n\t" + errorDescription(underlyingError_);
    return text;
}

bool operator==(const TextFieldError& a, const TextFieldError& b) {
    if (a.category_ != b.category_) return false;
    // Presence is compared first so that the bridge below runs only when both errors exist.
    // Comparing the bridged forms lets two separately thrown exceptions be equal, where
    // exception_ptr's own == would compare identity.
    if (static_cast<bool>(a.underlyingError_) != static_cast<bool>(b.underlyingError_)) return false;
    if (a.underlyingError_ &&
        bridgeToPlatformError(a.underlyingError_) != bridgeToPlatformError(b.underlyingError_)) {
        return false;
    }
    return a.code_ == b.code_ && a.message_ == b.message_;
}

// Indexed by the enumerator's number, so kNames must keep the order of Category: connectionError
// is 11 and takes the twelfth entry. A new category needs its name at the same position.
std::string_view caseName(TextFieldError::Category category) {
    static constexpr std::array<std::string_view, 16> kNames{
        "invalidJSContext",   "invalidInput",  "invalidRequest",       "invalidResponse",
        "invalidCredentials", "premiumNeeded", "tooManyMistakes",      "inputTooLong",
        "languageNotSupported", "runtimeError", "cancelled",           "connectionError",
        "tooManyRequests",    "sessionLimitExceeded", "invalidSession", "unspecific",
    };
    return kNames[static_cast<std::size_t>(category)];
}

}  // namespace MXCore
