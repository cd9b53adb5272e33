#pragma once

// Calls into scripts that answer with a promise, awaited by the calling task.
//
//   JSValue result = co_await invokeAsyncMethod(context, "engine", "check", {context.makeString(text)});
//
// The call and its handlers run on the engine's executor; the awaiting task
// resumes on its own. A rejection throws JSPromiseError (code 0, user info
// from the rejection value); a call that gives undefined or null, or no
// object with a callable `then`, throws JSPromiseError (code 1). Cancelling
// the awaiting task ends the wait at once with CancellationError; a later
// settlement is ignored.

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSPromiseError.hpp"
#include "JavascriptRuntime/JSValue.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace JavascriptRuntime {

using JSArguments = std::vector<JSValue>;

// The global function `key`, called synchronously; undefined when it is
// missing or throws (the exception goes to the context's handler).
JSValue callFunction(JSContext& context, std::string_view key, const JSArguments& arguments);

// The global function `key`, then its promise.
platform::runtime::Task<JSValue> callAsyncFunction(std::shared_ptr<JSContext> context, std::string key,
                                                   JSArguments arguments);
// The method `methodKey` of the global object `key`, then its promise.
platform::runtime::Task<JSValue> invokeAsyncMethod(std::shared_ptr<JSContext> context, std::string key,
                                                   std::string methodKey, JSArguments arguments);
// The method `methodKey` of `target` (errors carry the method name as domain).
platform::runtime::Task<JSValue> invokeAsyncMethod(JSValue target, std::string methodKey, JSArguments arguments);
// `function` called with `this` undefined; `key` only names the error domain.
platform::runtime::Task<JSValue> callAsyncFunction(JSValue function, std::string key, JSArguments arguments);

inline platform::runtime::Task<JSValue> callAsyncFunction(JSContext& context, std::string key, JSArguments arguments) {
    return callAsyncFunction(context.shared_from_this(), std::move(key), std::move(arguments));
}
inline platform::runtime::Task<JSValue> invokeAsyncMethod(JSContext& context, std::string key, std::string methodKey,
                                                          JSArguments arguments) {
    return invokeAsyncMethod(context.shared_from_this(), std::move(key), std::move(methodKey), std::move(arguments));
}

// Neither undefined nor null.
bool hasValue(const JSValue& value);
bool isUndefinedOrNull(const JSValue& value);

// The error a rejection with `reason` becomes: domain `key`, code 0.
JSPromiseError getErrorFrom(std::string_view key, const JSValue& reason);

}  // namespace JavascriptRuntime
