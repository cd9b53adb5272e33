#pragma once

#include "JavascriptRuntime/JSValue.hpp"

#include <JavaScriptCore/JavaScript.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace JavascriptRuntime {

class JSCall;

// One script context (its own global object and virtual machine).
//
// Promise jobs run when the outermost call into the context returns: a
// script's `then` callbacks have run by the time evaluateScript(), a call or
// a promise settlement made from native code returns.
class JSContext : public std::enable_shared_from_this<JSContext> {
public:
    using ExceptionHandler = std::function<void(JSContext& context, const JSValue& exception)>;
    using NativeFunction = std::function<JSValue(JSCall& call)>;

    static std::shared_ptr<JSContext> create();
    // The context a native callback was called in, or nullptr for one that is
    // not ours (or already gone).
    static std::shared_ptr<JSContext> from(JSContextRef ref);
    ~JSContext();
    JSContext(const JSContext&) = delete;
    JSContext& operator=(const JSContext&) = delete;

    JSGlobalContextRef ref() const { return context_; }

    JSValue evaluateScript(std::string_view source, std::string_view sourceURL = {});
    JSValue globalObject();
    JSValue objectForKey(std::string_view key);
    void setObject(const JSValue& value, std::string_view key);

    // The last exception the default handler recorded, if any.
    std::optional<JSValue> exception();
    void setException(const std::optional<JSValue>& exception);
    // Replaces the default handler (which records the exception); nullptr
    // restores the default.
    void setExceptionHandler(ExceptionHandler handler);
    // Hands an exception the script threw to the handler.
    void reportException(JSValueRef exception);

    JSValue makeUndefined();
    JSValue makeNull();
    JSValue makeBoolean(bool value);
    JSValue makeNumber(double value);
    JSValue makeString(std::string_view utf8);
    JSValue makeString(std::u16string_view utf16);
    JSValue makeObject();
    JSValue makeArray(const std::vector<JSValue>& elements);
    // A new Error (or TypeError) with the message.
    JSValue makeError(std::string_view message);
    JSValue makeTypeError(std::string_view message);
    // A function that scripts can call, bind and pass around; `body` must hold
    // no JSValue (it is owned by the script heap).
    JSValue makeFunction(std::string_view name, NativeFunction body);

    struct DeferredPromise {
        JSValue promise;
        JSValue resolve;
        JSValue reject;
    };
    DeferredPromise makeDeferredPromise();
    // A promise settled at once by `settle` (the executor of `new Promise`).
    JSValue makePromise(const std::function<void(const JSValue& resolve, const JSValue& reject)>& settle);

    // A symbol private to native code, under which host objects keep the
    // wrappers of their child objects.
    JSValueRef hostSlotsKey() const { return hostSlotsKey_; }

private:
    JSContext();
    JSValue wrap(JSValueRef value) { return JSValue(shared_from_this(), value); }
    void keep(JSValueRef& slot, JSValueRef value);

    JSGlobalContextRef context_;
    JSValueRef exception_ = nullptr;
    JSValueRef hostSlotsKey_ = nullptr;
    JSValueRef functionPrototype_ = nullptr;
    ExceptionHandler exceptionHandler_;
};

}  // namespace JavascriptRuntime
