/*
 * Checks the conversion between script values and JSON text in both directions, including the
 * errors it throws. The two error helpers run a conversion that has to fail and return the
 * exception, so a test can look at its category, message and method text. The fixture uses a bare
 * context without a runtime or a loop, as these calls finish synchronously.
 */
#include "JavascriptRuntime/ValueBridge.hpp"

#include "backend/base/StructuredError.hpp"

#include <gtest/gtest.h>

namespace JavascriptRuntime {
namespace {

using Category = JSValueCodingError::Category;

class ValueBridge : public ::testing::Test {
protected:
    JSValue value(std::string_view source) { return context_->evaluateScript(source); }

    JSValueCodingError toJSONError(std::string_view source) {
        try {
            encodeToJSONData(value(source));
        } catch (const JSValueCodingError& error) {
            return error;
        }
        ADD_FAILURE() << source << " encoded";
        // The fallback has the opposite category, so a check of the category fails as well when
        // nothing was thrown.
        return JSValueCodingError(Category::JSONToJSValue, "");
    }
    JSValueCodingError toValueError(std::string_view data) {
        try {
            encodeToJSValue(*context_, data);
        } catch (const JSValueCodingError& error) {
            return error;
        }
        ADD_FAILURE() << data << " decoded";
        return JSValueCodingError(Category::JSValueToJSON, "");
    }

    std::shared_ptr<JSContext> context_ = JSContext::create();
};

TEST_F(ValueBridge, ContainersBecomeCompactJSON) {
    // The undefined property c is left out, as in JSON.stringify, while null stays inside the
    // list.
    EXPECT_EQ(encodeToJSONData(value("({a: 1, b: [true, null, 'x'], c: undefined, d: {}})")),
              R"({"a":1,"b":[true,null,"x"],"d":{}})");
    EXPECT_EQ(encodeToJSONData(value("[1.5, 'é']")), R"([1.5,"é"])");
}

TEST_F(ValueBridge, ValuesThatAreNoJSONDocumentFail) {
    struct FailureCase {
        const char* source;
        const char* messageStart;
    };
    // Only containers are accepted at the top level, so a plain number or string fails although it
    // is valid JSON. A Date is an object but no container. The lone surrogate in the last row gets
    // past the container check and fails later, when the text is written, because it has no UTF-8
    // form. The table holds message starts since the rest can vary, as the text of a Date does
    // with the time zone.
    const FailureCase cases[] = {
        {"null", "Value is missing"},
        {"undefined", "Value is missing"},
        {"42", "The converted object is not a valid JSON container: 42"},
        {"'text'", "The converted object is not a valid JSON container: text"},
        {"new Date(0)", "The converted object is not a valid JSON container: "},
        {"(() => { const o = {}; o.o = o; return o; })()", "Could not convert the JSValue into a platform object: Object: \n\t - "},
        {"(() => 1)", "Could not convert the JSValue into a platform object: Object: \n\t - "},
        {"({text: '\\uD800'})", "JSONSerialization failed for value: "},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.source);
        auto error = toJSONError(failure.source);
        EXPECT_EQ(error.category(), Category::JSValueToJSON);
        ASSERT_TRUE(error.message());
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test.
        EXPECT_EQ(error.message()->rfind(failure.messageStart, 0), 0u) << *error.message();
    }
    // This failure comes from the JSON writer, and its error is kept as the cause.
    EXPECT_TRUE(toJSONError("({text: '\\uD800'})").underlyingError());
}

TEST_F(ValueBridge, CodingErrorsAreStructuredAndNameTheirCaller) {
    const auto error = toJSONError("null");
    // Binding to the base class also proves at compile time that callers can handle the error as a
    // structured one.
    const SRBase::StructuredError& structured = error;
    EXPECT_FALSE(structured.code());
    EXPECT_FALSE(structured.traceID());
    EXPECT_FALSE(structured.underlyingError());
    EXPECT_EQ(error.method().rfind("[", 0), 0u);
    // The method text names the file of the calling code, here this test, with one directory in
    // front. The line number is left out of the check so that edits above don't break it.
    EXPECT_NE(error.method().find("(tests/ValueBridgeTests.cpp:"), std::string::npos) << error.method();
    EXPECT_NE(error.method().find(") -> JSValue.encodeToJSONData] "), std::string::npos) << error.method();
    EXPECT_EQ(error.description(), "Decode JSValue to JSON failed at " + error.method() + "\n\tValue is missing");
    EXPECT_EQ(std::string(structured.what()), error.description());

    const JSValueCodingError bare(Category::JSONToJSValue, "[f (M/F.cpp:1) -> JSContext.encodeToJSValue] ");
    // Without a message, the description ends after the method text and has no second line.
    EXPECT_EQ(bare.description(), "Encode JSON to JSValue failed at [f (M/F.cpp:1) -> JSContext.encodeToJSValue] ");
}

TEST_F(ValueBridge, JSONBecomesAValueOfTheContext) {
    JSValue parsed = encodeToJSValue(*context_, R"({"list": [1, 2], "name": "é"})");
    EXPECT_EQ(parsed.property("list").property(1).toNumber(), 2);
    EXPECT_EQ(parsed.property("name").toString(), "é");

    // These bytes can't occur in UTF-8, so the data is refused before it is parsed.
    EXPECT_EQ(toValueError("\xff\xfe").message(), "Data is not valid UTF-8");
    // The text is valid JSON, but a null result is treated as a failure.
    EXPECT_EQ(toValueError("null").message(), "JSON.parse produced an invalid JSValue");
    EXPECT_EQ(toValueError("null").category(), Category::JSONToJSValue);
}

TEST_F(ValueBridge, ASyntaxErrorLeavesThePendingExceptionAsItWas) {
    // Leaves an exception pending on purpose. The failed parse must report its own error and then
    // put this one back.
    context_->evaluateScript("throw 'earlier'");
    auto thrown = toValueError("{bad");
    ASSERT_TRUE(thrown.message());
    EXPECT_EQ(thrown.message()->rfind("JSON.parse threw: SyntaxError", 0), 0u) << *thrown.message();
    ASSERT_TRUE(context_->exception());
    EXPECT_EQ(context_->exception()->toString(), "earlier");

    // A handler that only logs leaves nothing pending: the parse gives undefined.
    std::vector<std::string> logged;
    // With a handler set, the exception goes to it and does not stay pending, so the failure shows
    // merely as an undefined result and the message differs from the one above.
    context_->setExceptionHandler([&](JSContext&, const JSValue& exception) { logged.push_back(exception.toString()); });
    EXPECT_EQ(toValueError("{bad").message(), "JSON.parse produced an invalid JSValue");
    EXPECT_EQ(logged.size(), 1u);

    // Has to come last, because the context has no JSON object from here on.
    context_->evaluateScript("delete globalThis.JSON");
    EXPECT_EQ(toValueError("{}").message(), "JSON.parse is not available in context");
}

}  // namespace
}  // namespace JavascriptRuntime
