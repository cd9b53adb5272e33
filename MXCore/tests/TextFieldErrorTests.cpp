/*
 * Checks how an exception caught around an engine call becomes a TextFieldError, and how that
 * error is printed and compared. Most tests imitate a rejected promise with a JSPromiseError whose
 * userInfo is written as JSON, so they need no script engine; one takes its error from a real
 * context. TextFieldError::fromJSError receives the exception with a fallback category and,
 * optionally, a fallback message. Details in the rejection, or the type of the exception, take
 * precedence over that category, and the fallbacks fill in where these say nothing.
 */
#include "MXCore/EngineJSONCoding.hpp"
#include "MXCore/TextFieldError.hpp"

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSPromiseError.hpp"
#include "JavascriptRuntime/JSValueCodingError.hpp"
#include "JavascriptRuntime/PromiseHelpers.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/URLError.hpp"

#include <gtest/gtest.h>

namespace MXCore {
namespace {

using Category = TextFieldError::Category;
using JavascriptRuntime::JSPromiseError;

// Wraps the error as an exception_ptr without throwing it, which is the form fromJSError takes.
// The code given here is the error's own; a "status" inside userInfo is a separate value.
std::exception_ptr rejection(nlohmann::json userInfo, int code = 0) {
    return std::make_exception_ptr(JSPromiseError("check", code, std::move(userInfo)));
}

TEST(TextFieldErrorMapping, EngineNamesAndCodesDecideTheCategory) {
    struct Case {
        nlohmann::json userInfo;
        Category category;
        std::optional<std::string> message;
        std::optional<int> code;
    };
    // A name under "reason" or "cause" decides first and also becomes the message. Otherwise
    // "code" decides, and the message is the rejection's own or the fallback. In the row with
    // both, "TextTooLong" wins over "SESSION_FAILED" and the given message is ignored. Names are
    // case-sensitive: "timeoutError" is unspecific. The last row needs json::object(), because
    // empty braces would make a JSON null.
    const Case cases[] = {
        {{{"reason", "TimeoutError"}, {"status", 504}}, Category::connectionError, "TimeoutError", 504},
        {{{"reason", "AbortError"}}, Category::cancelled, "AbortError", 0},
        {{{"reason", "ConnectionError"}}, Category::connectionError, "ConnectionError", 0},
        {{{"cause", "TooManyErrors"}}, Category::tooManyMistakes, "TooManyErrors", 0},
        {{{"reason", "TextTooLong"}}, Category::inputTooLong, "TextTooLong", 0},
        {{{"reason", "TooManyRequests"}, {"status", 429}}, Category::tooManyRequests, "TooManyRequests", 429},
        {{{"reason", "InvalidCredentials"}}, Category::invalidCredentials, "InvalidCredentials", 0},
        {{{"reason", "AccessDenied"}}, Category::invalidCredentials, "AccessDenied", 0},
        {{{"reason", "timeoutError"}}, Category::unspecific, "timeoutError", 0},
        {{{"code", "SESSION_FAILED"}, {"message", "m"}}, Category::invalidSession, "m", 0},
        {{{"code", "SESSION_FAILED"}}, Category::invalidSession, "fallback", 0},
        {{{"code", "REACHED_MAX_ACTIVE_SESSIONS"}}, Category::sessionLimitExceeded, "fallback", 0},
        {{{"code", "UTILS_GRAMMAR_CHECKER_ERROR"}}, Category::runtimeError, "fallback", 0},
        {{{"code", "SOMETHING_ELSE"}}, Category::unspecific, "fallback", 0},
        {{{"reason", "TextTooLong"}, {"code", "SESSION_FAILED"}, {"message", "ignored"}}, Category::inputTooLong,
         "TextTooLong", 0},
        {nlohmann::json::object(), Category::invalidRequest, "fallback", 0},
    };
    for (const auto& c : cases) {
        // No name or code in the table maps to invalidRequest, so seeing that category means the
        // fallback was used. An unknown name or code gives unspecific instead, not the fallback.
        const auto error = TextFieldError::fromJSError(rejection(c.userInfo), Category::invalidRequest, "fallback");
        EXPECT_EQ(error.category(), c.category) << c.userInfo.dump();
        EXPECT_EQ(error.message(), c.message) << c.userInfo.dump();
        // A "status" becomes the code, as with 504 and 429. Without one, the error's own code is
        // reported, here the default 0.
        EXPECT_EQ(error.code(), c.code) << c.userInfo.dump();
    }
}

TEST(TextFieldErrorMapping, TraceIdentifierAndTheNoPromiseError) {
    const auto traced = TextFieldError::fromJSError(rejection({{"code", "X"}, {"traceID", "t-1"}}), Category::unspecific);
    EXPECT_EQ(traced.traceID(), "t-1");
    // A localized description is neither a reason nor a code, so the fallback category and message
    // stand, and the description does not replace the message. The code 1 comes from the error
    // itself.
    const auto noPromise = TextFieldError::fromJSError(
        rejection({{JSPromiseError::kLocalizedDescriptionKey, "invokeAsyncMethod failed or returned an unexpected value."}}, 1),
        Category::runtimeError, "Invoke 'check' failed");
    EXPECT_EQ(noPromise.category(), Category::runtimeError);
    EXPECT_EQ(noPromise.message(), "Invoke 'check' failed");
    EXPECT_EQ(noPromise.code(), 1);
}

TEST(TextFieldErrorMapping, ScriptErrorWithoutReasonReadsUndefined) {
    auto context = JavascriptRuntime::JSContext::create();
    // A script Error object has no "reason" property. The missing value comes through as the text
    // "undefined" and counts as an unknown reason, so neither the fallback category nor the
    // fallback message is used.
    const auto reason = context->evaluateScript("new Error('boom')");
    const auto error = TextFieldError::fromJSError(
        std::make_exception_ptr(JavascriptRuntime::getErrorFrom("check", reason)), Category::runtimeError, "fallback");
    EXPECT_EQ(error.category(), Category::unspecific);
    EXPECT_EQ(error.message(), "undefined");
}

TEST(TextFieldErrorMapping, TheCaughtErrorsKindOverridesTheCategory) {
    using JavascriptRuntime::JSValueCodingError;
    // The direction of the failed conversion decides: a value on its way into the engine is
    // invalid input, while one coming out of it is an invalid response.
    const auto toValue = TextFieldError::fromJSError(
        std::make_exception_ptr(JSValueCodingError(JSValueCodingError::Category::JSONToJSValue, "[m] ", "bad")),
        Category::unspecific);
    EXPECT_EQ(toValue.category(), Category::invalidInput);
    // rfind with position 0 can only match at the start, so this tests the beginning of the
    // message and leaves its ending open.
    EXPECT_EQ(toValue.message()->rfind("JSValueCodingError: Encode JSON to JSValue failed", 0), 0u);
    // A conversion error has no code at all, unlike a rejection, which reports 0 when nothing else
    // is given.
    EXPECT_FALSE(toValue.code());

    const auto toJSON = TextFieldError::fromJSError(
        std::make_exception_ptr(JSValueCodingError(JSValueCodingError::Category::JSValueToJSON, "[m] ")),
        Category::unspecific);
    EXPECT_EQ(toJSON.category(), Category::invalidResponse);

    // Decoding a JSON string as an int produces a genuine decoding error. It has to be captured
    // inside the handler, where current_exception still refers to it.
    std::exception_ptr decoding;
    try {
        JSONDecoder().decode<int>("\"x\"");
    } catch (...) {
        decoding = std::current_exception();
    }
    const auto decoded = TextFieldError::fromJSError(decoding, Category::runtimeError, "Decode JSON failed");
    EXPECT_EQ(decoded.category(), Category::invalidResponse);
    // Only the first line is compared, since the message and the underlying error follow on lines
    // of their own.
    EXPECT_EQ(decoded.description().substr(0, decoded.description().find('\n')), "Received response could not be decoded");

    const auto encoding = TextFieldError::fromJSError(std::make_exception_ptr(EncodingError("bad")), Category::unspecific);
    EXPECT_EQ(encoding.category(), Category::invalidRequest);

    const auto transport = TextFieldError::fromJSError(
        std::make_exception_ptr(platform::foundation::URLError(platform::foundation::URLError::Code::timedOut)),
        Category::unspecific);
    EXPECT_EQ(transport.category(), Category::connectionError);
    // The code is the URLError's own number, so a timeout stays distinguishable from other
    // connection errors.
    EXPECT_EQ(transport.code(), -1001);

    // The rejection has no reason or code at its top level. The URLError nested under "error" is
    // what makes this a connection error.
    const auto fetchFailure = TextFieldError::fromJSError(
        rejection({{"name", "FetchError"}, {"error", {{"name", "URLError"}, {"code", -1004}}}}), Category::unspecific);
    EXPECT_EQ(fetchFailure.category(), Category::connectionError);
}

TEST(TextFieldErrorText, FirstLineCodeMessageAndUnderlyingError) {
    const TextFieldError limited(Category::tooManyRequests, std::nullopt, nullptr, 429);
    EXPECT_EQ(limited.description(), "Too many requests. Rate limit triggered.\n\tCode: 429");
    const TextFieldError full(Category::invalidInput, "m", std::make_exception_ptr(std::runtime_error("inner")), 3);
    // The order of the lines is code, message, underlying error, whatever the order of the
    // constructor's arguments. Absent parts leave no line, as the description above with only a
    // code shows.
    EXPECT_EQ(full.description(), "Input is invalid\n\tCode: 3\n\tMessage: m\n\tinner");
    // The category is the same as in the case before, but an underlying EncodingError changes the
    // first line from "Input is invalid" to this wording, which is 26 characters long.
    const TextFieldError encoded(Category::invalidInput, std::nullopt, std::make_exception_ptr(EncodingError("x")));
    EXPECT_EQ(encoded.description().substr(0, 26), "Input could not be encoded");
    EXPECT_EQ(TextFieldError(Category::invalidJSContext).description(),
              "JavaScript Runtime Context is not initialized or is invalid");
}

TEST(TextFieldErrorEquality, IgnoresTheTraceIdentifierOnly) {
    const auto underlying = rejection({{"reason", "AbortError"}});
    TextFieldError a(Category::cancelled, "m", underlying, 1, "trace-a");
    // The underlying error is a second, separate exception object with the same content, so
    // equality has to compare content and not exception pointers.
    TextFieldError b(Category::cancelled, "m", rejection({{"reason", "AbortError"}}), 1, "trace-b");
    EXPECT_EQ(a, b);
    b.setMessage("other");
    EXPECT_NE(a, b);
    // Puts the message back, so that the next inequality can only come from the underlying error.
    b.setMessage("m");
    b.setUnderlyingError(rejection({{"reason", "TimeoutError"}}));
    EXPECT_NE(a, b);
    b.setUnderlyingError(nullptr);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace MXCore
