/*
 * Creates script contexts, runs scripts in them and builds script values from native ones. A
 * registry maps the engine's global context reference to a weak pointer, so a callback that gets a
 * raw reference can find its owner without keeping it alive. Functions made here carry a
 * heap-allocated native body that runs through detail::guardedCallback, with JSCall reading the
 * arguments. Script exceptions from evaluation and array building go through reportException(),
 * which calls the installed handler or records the exception. The context's own long-lived values
 * are protected through keep() and unprotected before the engine context is released.
 */
#include "JavascriptRuntime/JSContext.hpp"

#include "JavascriptRuntime/JSCall.hpp"
#include "JavascriptRuntime/JSString.hpp"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace JavascriptRuntime {

namespace {

// Callbacks receive the engine's context reference; this finds our wrapper.
std::mutex registryMutex;
// Allocated once and never destroyed, so a context released while the program exits can still
// erase its entry. Hold registryMutex for each access.
std::unordered_map<JSGlobalContextRef, std::weak_ptr<JSContext>>& registry() {
    static auto* contexts = new std::unordered_map<JSGlobalContextRef, std::weak_ptr<JSContext>>();
    return *contexts;
}

// The native side of a function made by makeFunction.
struct NativeFunctionData {
    // Destroyed by the finalizer during garbage collection, which is why the body may hold no
    // JSValue: its destructor would call back into the engine, and its context handle would keep
    // the context alive.
    JSContext::NativeFunction body;
};

// The engine's entry point for functions from makeFunction(). The body runs inside
// guardedCallback, so a C++ exception becomes a script exception instead of unwinding through
// engine frames.
JSValueRef callNativeFunction(JSContextRef ref, JSObjectRef function, JSObjectRef thisObject, size_t count,
                              const JSValueRef arguments[], JSValueRef* exception) {
    auto* data = static_cast<NativeFunctionData*>(JSObjectGetPrivate(function));
    if (!data) return JSValueMakeUndefined(ref);
    return detail::guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>& context) {
        JSCall call(context, thisObject, count, arguments);
        JSValue result = data->body(call);
        return result.ref();
    });
}

// The function object owns its data, so this is where it is freed, once, when the object is
// collected.
void finalizeNativeFunction(JSObjectRef function) {
    delete static_cast<NativeFunctionData*>(JSObjectGetPrivate(function));
}

// One class serves every context, as it holds only callbacks. The data that differs per function
// sits in the object's private pointer. No automatic prototype is made because makeFunction() sets
// Function.prototype itself.
JSClassRef nativeFunctionClass() {
    static JSClassRef cls = [] {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "Function";
        definition.attributes = kJSClassAttributeNoAutomaticPrototype;
        definition.callAsFunction = callNativeFunction;
        definition.finalize = finalizeNativeFunction;
        return JSClassCreate(&definition);
    }();
    return cls;
}

JSObjectRef globalOf(JSGlobalContextRef context) { return JSContextGetGlobalObject(context); }

}  // namespace

JSValue JSCall::thisValue() const {
    if (!thisObject_) return context_->makeUndefined();
    return JSValue(context_, thisObject_);
}

// The argument array belongs to the engine and is valid only during the callback. The returned
// JSValue has its own protection, so it may be kept longer.
JSValue JSCall::argument(std::size_t index) const {
    if (index >= count_) return context_->makeUndefined();
    return JSValue(context_, arguments_[index]);
}

// Uses raw engine calls throughout: wrap() needs shared_from_this(), which throws until create()
// has put the object in a shared_ptr.
JSContext::JSContext() : context_(JSGlobalContextCreate(nullptr)) {
    if (!context_) throw std::runtime_error("could not create a script context");
    JSString description("hostSlots");
    keep(hostSlotsKey_, JSValueMakeSymbol(context_, description.ref()));
    JSString functionKey("Function");
    JSString prototypeKey("prototype");
    // Function.prototype is fetched now, before a script can replace the global Function, and kept
    // for makeFunction().
    JSValueRef function = JSObjectGetProperty(context_, globalOf(context_), functionKey.ref(), nullptr);
    JSObjectRef functionObject = JSValueToObject(context_, function, nullptr);
    keep(functionPrototype_, JSObjectGetProperty(context_, functionObject, prototypeKey.ref(), nullptr));
}

std::shared_ptr<JSContext> JSContext::create() {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<JSContext> context(new JSContext());
    std::lock_guard lock(registryMutex);
    registry()[context->context_] = context;
    return context;
}

std::shared_ptr<JSContext> JSContext::from(JSContextRef ref) {
    if (!ref) return nullptr;
    // A callback may receive a reference other than the global one, while the registry is keyed by
    // the global one.
    JSGlobalContextRef global = JSContextGetGlobalContext(ref);
    std::lock_guard lock(registryMutex);
    auto found = registry().find(global);
    if (found == registry().end()) return nullptr;
    // Gives nullptr when the last owner has gone but the destructor has not yet erased the entry.
    return found->second.lock();
}

JSContext::~JSContext() {
    {
        // The lock covers just the erase. Releasing the engine context below can run finalizers,
        // which destroy native bodies, and that must not happen under the mutex.
        std::lock_guard lock(registryMutex);
        registry().erase(context_);
    }
    // Unprotecting needs a live engine context, so it comes before the release.
    for (JSValueRef* slot : {&exception_, &hostSlotsKey_, &functionPrototype_}) {
        if (*slot) JSValueUnprotect(context_, *slot);
    }
    JSGlobalContextRelease(context_);
}

// Replaces a protected slot; a null value clears it. The new value is protected before the old one
// is released, so storing the same value again never drops its count to zero.
void JSContext::keep(JSValueRef& slot, JSValueRef value) {
    if (value) JSValueProtect(context_, value);
    if (slot) JSValueUnprotect(context_, slot);
    slot = value;
}

// A script that throws yields undefined, just like one that ends without a value. Only the handler
// or exception() tells the two apart.
JSValue JSContext::evaluateScript(std::string_view source, std::string_view sourceURL) {
    JSString script(source);
    std::optional<JSString> url;
    if (!sourceURL.empty()) url.emplace(sourceURL);
    JSValueRef exception = nullptr;
    JSValueRef result =
        JSEvaluateScript(context_, script.ref(), nullptr, url ? url->ref() : nullptr, 1, &exception);
    if (exception) {
        reportException(exception);
        return makeUndefined();
    }
    return wrap(result);
}

JSValue JSContext::globalObject() { return wrap(globalOf(context_)); }

JSValue JSContext::objectForKey(std::string_view key) { return globalObject().property(key); }

void JSContext::setObject(const JSValue& value, std::string_view key) { globalObject().setProperty(key, value); }

std::optional<JSValue> JSContext::exception() {
    if (!exception_) return std::nullopt;
    return wrap(exception_);
}

// An empty optional clears the record.
void JSContext::setException(const std::optional<JSValue>& exception) {
    keep(exception_, exception ? exception->ref() : nullptr);
}

void JSContext::setExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }

// With a handler installed, exception_ stays untouched. Without one, a later exception replaces an
// earlier one.
void JSContext::reportException(JSValueRef exception) {
    if (!exception) return;
    if (exceptionHandler_) {
        // A copy: the handler may replace itself.
        auto handler = exceptionHandler_;
        handler(*this, wrap(exception));
    } else {
        keep(exception_, exception);
    }
}

JSValue JSContext::makeUndefined() { return wrap(JSValueMakeUndefined(context_)); }
JSValue JSContext::makeNull() { return wrap(JSValueMakeNull(context_)); }
JSValue JSContext::makeBoolean(bool value) { return wrap(JSValueMakeBoolean(context_, value)); }
JSValue JSContext::makeNumber(double value) { return wrap(JSValueMakeNumber(context_, value)); }

JSValue JSContext::makeString(std::string_view utf8) {
    JSString string(utf8);
    return wrap(JSValueMakeString(context_, string.ref()));
}

JSValue JSContext::makeString(std::u16string_view utf16) {
    JSString string(utf16);
    return wrap(JSValueMakeString(context_, string.ref()));
}

JSValue JSContext::makeObject() { return wrap(JSObjectMake(context_, nullptr, nullptr)); }

JSValue JSContext::makeArray(const std::vector<JSValue>& elements) {
    std::vector<JSValueRef> refs;
    refs.reserve(elements.size());
    // The references are borrowed; `elements` keeps them protected during the call.
    for (const auto& element : elements) refs.push_back(element.ref());
    JSValueRef exception = nullptr;
    JSObjectRef array = JSObjectMakeArray(context_, refs.size(), refs.data(), &exception);
    if (exception) {
        reportException(exception);
        return makeUndefined();
    }
    return wrap(array);
}

JSValue JSContext::makeError(std::string_view message) {
    JSValue text = makeString(message);
    JSValueRef argument = text.ref();
    return wrap(JSObjectMakeError(context_, 1, &argument, nullptr));
}

// Looks the constructor up by its global name, which scripts can change, and falls back to a plain
// Error if it is no longer an object.
JSValue JSContext::makeTypeError(std::string_view message) {
    JSValue constructor = objectForKey("TypeError");
    if (!constructor.isObject()) return makeError(message);
    return constructor.construct({makeString(message)});
}

JSValue JSContext::makeFunction(std::string_view name, NativeFunction body) {
    auto* data = new NativeFunctionData{std::move(body)};
    JSObjectRef function = JSObjectMake(context_, nativeFunctionClass(), data);
    // Wrapped at once so the function stays protected while the strings below are allocated.
    JSValue value = wrap(function);
    // Named before Function.prototype, whose read-only `name` would refuse it.
    JSString nameKey("name");
    JSString nameText(name);
    JSObjectSetProperty(context_, function, nameKey.ref(), JSValueMakeString(context_, nameText.ref()),
                        kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontEnum, nullptr);
    // Function.prototype gives scripts call, apply and bind.
    JSObjectSetPrototype(context_, function, functionPrototype_);
    return value;
}

// Throws instead of reporting. Inside a native callback, guardedCallback turns that into a script
// Error.
JSContext::DeferredPromise JSContext::makeDeferredPromise() {
    JSObjectRef resolve = nullptr;
    JSObjectRef reject = nullptr;
    JSValueRef exception = nullptr;
    JSObjectRef promise = JSObjectMakeDeferredPromise(context_, &resolve, &reject, &exception);
    if (exception || !promise) throw std::runtime_error("could not create a promise");
    return DeferredPromise{wrap(promise), wrap(resolve), wrap(reject)};
}

// `settle` runs before this returns, and a C++ exception from it passes to the caller rather than
// rejecting the promise.
JSValue JSContext::makePromise(const std::function<void(const JSValue& resolve, const JSValue& reject)>& settle) {
    auto deferred = makeDeferredPromise();
    settle(deferred.resolve, deferred.reject);
    return deferred.promise;
}

}  // namespace JavascriptRuntime
