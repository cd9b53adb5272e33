#pragma once

// Values cross between the system and scripts as JSON text: records are
// encoded to JSON and parsed by the context's own JSON.parse; script values
// are serialised to JSON and decoded by the receiver.

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSValue.hpp"
#include "JavascriptRuntime/JSValueCodingError.hpp"

#include <source_location>
#include <string>
#include <string_view>

namespace JavascriptRuntime {

// The compact JSON document of an array or object value. Throws
// JSValueCodingError (JSValueToJSON).
std::string encodeToJSONData(const JSValue& value, std::source_location caller = std::source_location::current());

// The value JSON.parse makes of `data` in `context`; the context's pending
// exception is the same afterwards. Throws JSValueCodingError (JSONToJSValue).
JSValue encodeToJSValue(JSContext& context, std::string_view data,
                        std::source_location caller = std::source_location::current());

// A readable rendering of any value for error messages.
std::string diagnosticText(const JSValue& value);

}  // namespace JavascriptRuntime
