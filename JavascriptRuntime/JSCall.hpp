#pragma once

#include "JavascriptRuntime/JSContext.hpp"

#include <JavaScriptCore/JavaScript.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace JavascriptRuntime {

// What a native callback sees of the script call that reached it.
class JSCall {
public:
    JSCall(std::shared_ptr<JSContext> context, JSObjectRef thisObject, std::size_t count, const JSValueRef* arguments)
        : context_(std::move(context)), thisObject_(thisObject), count_(count), arguments_(arguments) {}

    JSContext& context() const { return *context_; }
    const std::shared_ptr<JSContext>& contextHandle() const { return context_; }

    JSObjectRef thisObject() const { return thisObject_; }
    JSValue thisValue() const;
    std::size_t argumentCount() const { return count_; }
    // Undefined for a missing argument.
    JSValue argument(std::size_t index) const;

private:
    std::shared_ptr<JSContext> context_;
    JSObjectRef thisObject_;
    std::size_t count_;
    const JSValueRef* arguments_;
};

// Thrown by a native callback to make the script throw `value`.
class ScriptException : public std::runtime_error {
public:
    explicit ScriptException(JSValue value) : std::runtime_error("script exception"), value_(std::move(value)) {}
    const JSValue& value() const { return value_; }

private:
    JSValue value_;
};

// Thrown by a native callback to make the script throw a TypeError.
class ScriptTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// Runs a native callback body for the engine: C++ exceptions become script
// exceptions in `*exception`, and the result nullptr.
template <class Body>
JSValueRef guardedCallback(JSContextRef ref, JSValueRef* exception, Body&& body) {
    auto context = JSContext::from(ref);
    if (!context) return JSValueMakeUndefined(ref);
    try {
        return body(context);
    } catch (const ScriptException& thrown) {
        if (exception) *exception = thrown.value().ref();
    } catch (const ScriptTypeError& error) {
        if (exception) *exception = context->makeTypeError(error.what()).ref();
    } catch (const std::exception& error) {
        if (exception) *exception = context->makeError(error.what()).ref();
    } catch (...) {
        if (exception) *exception = context->makeError("native callback failed").ref();
    }
    return nullptr;
}

}  // namespace detail

}  // namespace JavascriptRuntime
