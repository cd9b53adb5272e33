/*
 * Carries values between native code and scripts as JSON text. One direction serialises a script
 * value with the engine and checks the text before handing it out; the other passes text to the
 * context's own JSON.parse. Each failure in either direction leaves as a JSValueCodingError that
 * carries the calling method's text, and diagnosticText supplies the readable value for some of
 * the messages.
 */
#include "JavascriptRuntime/ValueBridge.hpp"

#include "platform/foundation/PercentEncoding.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace JavascriptRuntime {

namespace {

constexpr const char* kToJSON = "JSValue.encodeToJSONData";
constexpr const char* kToJSValue = "JSContext.encodeToJSValue";
// Newline, tab, space, hyphen, space.
constexpr std::string_view kItemMark = "\n\t - ";

std::string reflectedDescription(const JSValue& value) {
    if (value.isSymbol()) {
        // Symbols refuse the implicit string conversion; String() gives "Symbol(...)".
        return value.context().objectForKey("String").call({value}).toString();
    }
    return value.toString();
}

// Falls back to the string conversion when the engine has no JSON text for the value.
std::string prettyJSONOrDescription(const JSValue& value) {
    if (auto text = value.toJSONText(2)) return *text;
    return reflectedDescription(value);
}

}  // namespace

// The order of the tests matters: dates and arrays are objects too, so both must be recognised
// before the general object case. The array [1, "a"] gives one marked line per element, with 1 and
// "a" in their JSON form, quotes included.
std::string diagnosticText(const JSValue& value) {
    if (value.isString()) return value.toString();
    if (value.isNumber()) return value.toString();
    if (value.isBoolean()) return value.toBool() ? "true" : "false";
    if (value.isDate()) return "Date: " + value.toString();
    if (value.isArray()) {
        std::string text;
        const auto length = static_cast<unsigned>(value.property("length").toNumber());
        for (unsigned index = 0; index < length; ++index) {
            text += kItemMark;
            text += prettyJSONOrDescription(value.property(index));
        }
        return text;
    }
    if (value.isObject()) return "Object: " + std::string(kItemMark) + prettyJSONOrDescription(value);
    if (value.isSymbol()) return "Symbol: " + std::string(kItemMark) + reflectedDescription(value);
    if (value.isUndefined()) return std::string(kItemMark) + "undefined";
    if (value.isNull()) return std::string(kItemMark) + "Null";
    return "UNKNOWN: " + std::string(kItemMark) + reflectedDescription(value);
}

std::string encodeToJSONData(const JSValue& value, std::source_location caller) {
    const std::string method = JSValueCodingError::methodText(caller, kToJSON);
    auto fail = [&](std::string message, std::exception_ptr underlying = nullptr) {
        return JSValueCodingError(JSValueCodingError::Category::JSValueToJSON, method, std::move(message),
                                  std::move(underlying));
    };

    if (value.isUndefined() || value.isNull()) throw fail("Value is missing");

    // The engine's own serialisation is the conversion into a platform object.
    auto json = value.toJSONText();
    if (!json) throw fail("Could not convert the JSValue into a platform object: " + diagnosticText(value));

    // A leading brace or bracket is required because an object need not serialise to a container:
    // new String('x') gives a quoted string. Dates are ruled out by type, whatever their text.
    const bool container = (value.isObject() && !value.isDate()) && !json->empty() && (json->front() == '{' || json->front() == '[');
    if (!container) {
        throw fail("The converted object is not a valid JSON container: " + reflectedDescription(value));
    }

    // What the engine wrote must be a document every decoder reads (no lone surrogates).
    if (!nlohmann::json::accept(*json)) {
        throw fail("JSONSerialization failed for value: " + prettyJSONOrDescription(value),
                   std::make_exception_ptr(std::invalid_argument("the serialised text is not well-formed JSON")));
    }
    return std::move(*json);
}

JSValue encodeToJSValue(JSContext& context, std::string_view data, std::source_location caller) {
    const std::string method = JSValueCodingError::methodText(caller, kToJSValue);
    auto fail = [&](std::string message) {
        return JSValueCodingError(JSValueCodingError::Category::JSONToJSValue, method, std::move(message));
    };

    // Checked before the text becomes a script string, so malformed bytes are reported as such and
    // not as a parse error.
    if (!platform::foundation::isValidUtf8(data)) throw fail("Data is not valid UTF-8");

    JSValue json = context.objectForKey("JSON");
    JSValue parse = json.property("parse");
    if (!json.isObject() || !parse.isCallable()) throw fail("JSON.parse is not available in context");

    // Set aside and cleared so that an exception found after the call can only come from
    // JSON.parse. It is put back before any throw below, which keeps the caller's pending
    // exception intact on failure too.
    const auto previous = context.exception();
    context.setException(std::nullopt);
    JSValue result = parse.call(json, {context.makeString(data)});
    const auto thrown = context.exception();
    context.setException(previous);

    if (thrown) throw fail("JSON.parse threw: " + thrown->toString());
    // The text "null" parses without an exception but is refused here.
    if (result.isUndefined() || result.isNull()) throw fail("JSON.parse produced an invalid JSValue");
    return result;
}

}  // namespace JavascriptRuntime
