/*
 * Wraps one engine value together with a shared handle on its context, and keeps the value
 * protected from garbage collection for as long as the wrapper lives. Each wrapper with a context
 * owns exactly one protection, which copying adds to and moving hands over. Operations that can
 * run script collect the engine's exception, mostly pass it to the context's reportException(),
 * and return a neutral result such as undefined, false or NaN. Callers therefore cannot detect a
 * failure from the result alone.
 */
#include "JavascriptRuntime/JSValue.hpp"

#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSString.hpp"

#include "platform/foundation/Text.hpp"

#include <cmath>

namespace JavascriptRuntime {

// A null reference becomes undefined, so value_ is not null until the wrapper is moved from. The
// context must not be null.
JSValue::JSValue(std::shared_ptr<JSContext> context, JSValueRef value)
    : context_(std::move(context)), value_(value ? value : JSValueMakeUndefined(context_->ref())) {
    JSValueProtect(context_->ref(), value_);
}

// The engine counts protections, so every copy adds one that its own destructor takes back.
JSValue::JSValue(const JSValue& other) : context_(other.context_), value_(other.value_) {
    if (context_) JSValueProtect(context_->ref(), value_);
}

// The protection moves along with the value. The source's context_ is now null, which tells its
// destructor to do nothing.
JSValue::JSValue(JSValue&& other) noexcept : context_(std::move(other.context_)), value_(other.value_) {
    other.value_ = nullptr;
}

JSValue& JSValue::operator=(const JSValue& other) {
    // Copies first, then move-assigns, so the new value is protected before the old one is let go.
    if (this != &other) *this = JSValue(other);
    return *this;
}

JSValue& JSValue::operator=(JSValue&& other) noexcept {
    if (this != &other) {
        // Must precede the context_ assignment, which may destroy the old context if this was its
        // last handle.
        if (context_) JSValueUnprotect(context_->ref(), value_);
        context_ = std::move(other.context_);
        value_ = other.value_;
        other.value_ = nullptr;
    }
    return *this;
}

// Runs before context_ is released, so the engine context is still alive here even when this
// wrapper is its last owner.
JSValue::~JSValue() {
    if (context_) JSValueUnprotect(context_->ref(), value_);
}

// Gives nullptr for primitives and does not box them, which is how the property methods below
// recognise a value without properties. The cast is valid because the value was just checked to be
// an object.
JSObjectRef JSValue::objectRef() const {
    if (!isObject()) return nullptr;
    return const_cast<JSObjectRef>(value_);
}

bool JSValue::isUndefined() const { return JSValueIsUndefined(context_->ref(), value_); }
bool JSValue::isNull() const { return JSValueIsNull(context_->ref(), value_); }
bool JSValue::isBoolean() const { return JSValueIsBoolean(context_->ref(), value_); }
bool JSValue::isNumber() const { return JSValueIsNumber(context_->ref(), value_); }
bool JSValue::isString() const { return JSValueIsString(context_->ref(), value_); }
bool JSValue::isSymbol() const { return JSValueIsSymbol(context_->ref(), value_); }
bool JSValue::isObject() const { return JSValueIsObject(context_->ref(), value_); }
bool JSValue::isArray() const { return JSValueIsArray(context_->ref(), value_); }
bool JSValue::isDate() const { return JSValueIsDate(context_->ref(), value_); }

bool JSValue::isCallable() const {
    auto object = objectRef();
    return object && JSObjectIsFunction(context_->ref(), object);
}

// A constructor that is not an object gives false without a report. The test itself can run
// script, through Symbol.hasInstance, and so can throw.
bool JSValue::isInstanceOf(const JSValue& constructor) const {
    auto constructorObject = constructor.objectRef();
    if (!constructorObject) return false;
    JSValueRef exception = nullptr;
    const bool result = JSValueIsInstanceOfConstructor(context_->ref(), value_, constructorObject, &exception);
    if (exception) {
        context_->reportException(exception);
        return false;
    }
    return result;
}

// Compares as === does: the number 1 differs from the string "1", and NaN differs from itself.
bool JSValue::isStrictEqual(const JSValue& other) const {
    return JSValueIsStrictEqual(context_->ref(), value_, other.value_);
}

// Conversion can call a script's toString and throws for symbols. Failure gives nullopt, which
// keeps it distinct from an empty string.
std::optional<std::u16string> JSValue::tryToU16String() const {
    JSValueRef exception = nullptr;
    JSStringRef string = JSValueToStringCopy(context_->ref(), value_, &exception);
    if (exception || !string) {
        if (string) JSStringRelease(string);
        if (exception) context_->reportException(exception);
        return std::nullopt;
    }
    // The engine returned an owned reference; adopting it releases the string once the text is
    // copied.
    auto owned = JSString::adopt(string);
    return JSString::toU16String(owned.ref());
}

// A failed conversion looks like an empty string here; use tryToU16String() where the difference
// matters.
std::u16string JSValue::toU16String() const { return tryToU16String().value_or(std::u16string()); }

std::string JSValue::toString() const { return platform::foundation::toUtf8(toU16String()); }

// NaN does not prove that an exception occurred: undefined or the string "abc" converts to NaN
// with nothing reported.
double JSValue::toNumber() const {
    JSValueRef exception = nullptr;
    const double number = JSValueToNumber(context_->ref(), value_, &exception);
    if (exception) {
        context_->reportException(exception);
        return std::nan("");
    }
    return number;
}

// Follows script truthiness, so the string "false" and an empty object are both true. It runs no
// script and cannot throw.
bool JSValue::toBool() const { return JSValueToBoolean(context_->ref(), value_); }

// Accepts any object with a length, not just arrays. Elements that are missing or not numeric
// become NaN, so positions are preserved.
std::vector<double> JSValue::toNumberArray() const {
    std::vector<double> numbers;
    if (!isObject()) return numbers;
    const double length = property("length").toNumber();
    // Written as a negation so that NaN, the result for an object without a length, is rejected
    // too.
    if (!(length > 0)) return numbers;
    // Capped at the largest 32-bit index, since casting a larger double to unsigned is undefined.
    // A length of 2.7 gives 2 elements.
    const auto count = static_cast<unsigned>(std::min(length, 4294967295.0));
    numbers.reserve(count);
    for (unsigned index = 0; index < count; ++index) numbers.push_back(property(index).toNumber());
    return numbers;
}

// An exception, such as the one for a cyclic object, is dropped rather than reported, unlike in
// the other conversions. A value with no JSON form, such as undefined, also gives nullopt. An
// indent of 0 puts the text on one line.
std::optional<std::string> JSValue::toJSONText(unsigned indent) const {
    JSValueRef exception = nullptr;
    JSStringRef text = JSValueCreateJSONString(context_->ref(), value_, indent, &exception);
    if (exception || !text) {
        if (text) JSStringRelease(text);
        return std::nullopt;
    }
    auto owned = JSString::adopt(text);
    return JSString::toUtf8(owned.ref());
}

// A missing property, a throwing getter and a primitive receiver all give undefined, but only the
// getter's exception is reported. Primitives are not boxed, so even "length" of a primitive string
// is undefined.
JSValue JSValue::property(std::string_view name) const {
    auto object = objectRef();
    if (!object) return context_->makeUndefined();
    JSString key(name);
    JSValueRef exception = nullptr;
    JSValueRef result = JSObjectGetProperty(context_->ref(), object, key.ref(), &exception);
    if (exception) {
        context_->reportException(exception);
        return context_->makeUndefined();
    }
    return JSValue(context_, result);
}

JSValue JSValue::property(unsigned index) const {
    auto object = objectRef();
    if (!object) return context_->makeUndefined();
    JSValueRef exception = nullptr;
    JSValueRef result = JSObjectGetPropertyAtIndex(context_->ref(), object, index, &exception);
    if (exception) {
        context_->reportException(exception);
        return context_->makeUndefined();
    }
    return JSValue(context_, result);
}

// Inherited properties count, so a plain object has "toString".
bool JSValue::hasProperty(std::string_view name) const {
    auto object = objectRef();
    if (!object) return false;
    JSString key(name);
    return JSObjectHasProperty(context_->ref(), object, key.ref());
}

// Does nothing on a primitive. It is const because it changes the script object, not this wrapper.
// Setters can run and throw, and such an exception is reported.
void JSValue::setProperty(std::string_view name, const JSValue& value, JSPropertyAttributes attributes) const {
    auto object = objectRef();
    if (!object) return;
    JSString key(name);
    JSValueRef exception = nullptr;
    JSObjectSetProperty(context_->ref(), object, key.ref(), value.ref(), attributes, &exception);
    if (exception) context_->reportException(exception);
}

void JSValue::setProperty(unsigned index, const JSValue& value) const {
    auto object = objectRef();
    if (!object) return;
    JSValueRef exception = nullptr;
    JSObjectSetPropertyAtIndex(context_->ref(), object, index, value.ref(), &exception);
    if (exception) context_->reportException(exception);
}

void JSValue::deleteProperty(std::string_view name) const {
    auto object = objectRef();
    if (!object) return;
    JSString key(name);
    JSValueRef exception = nullptr;
    JSObjectDeleteProperty(context_->ref(), object, key.ref(), &exception);
    if (exception) context_->reportException(exception);
}

// Lists enumerable properties only; a primitive gives an empty list.
std::vector<std::string> JSValue::propertyNames() const {
    std::vector<std::string> names;
    auto object = objectRef();
    if (!object) return names;
    JSPropertyNameArrayRef array = JSObjectCopyPropertyNames(context_->ref(), object);
    const std::size_t count = JSPropertyNameArrayGetCount(array);
    names.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // The name is borrowed from the array, so it is copied without adopting it. Adopting would
        // release a reference not owned here.
        names.push_back(JSString::toUtf8(JSPropertyNameArrayGetNameAtIndex(array, index)));
    }
    JSPropertyNameArrayRelease(array);
    return names;
}

namespace {

// Collects borrowed references, valid only while `values` is alive and unchanged.
std::vector<JSValueRef> refs(const std::vector<JSValue>& values) {
    std::vector<JSValueRef> result;
    result.reserve(values.size());
    for (const auto& value : values) result.push_back(value.ref());
    return result;
}

}  // namespace

JSValue JSValue::call(const std::vector<JSValue>& arguments) const { return call(context_->makeUndefined(), arguments); }

// Checks first, since the engine is handed objectRef(), which is null for a primitive. A thisValue
// that is not an object also becomes null, and the engine then uses the global object as `this`.
JSValue JSValue::call(const JSValue& thisValue, const std::vector<JSValue>& arguments) const {
    if (!isCallable()) {
        // The temporary error stays protected until the end of this statement, so the handler
        // receives a live value.
        context_->reportException(context_->makeTypeError("value is not a function").ref());
        return context_->makeUndefined();
    }
    auto argumentRefs = refs(arguments);
    JSValueRef exception = nullptr;
    JSValueRef result = JSObjectCallAsFunction(context_->ref(), objectRef(), thisValue.objectRef(),
                                               argumentRefs.size(), argumentRefs.data(), &exception);
    if (exception) {
        context_->reportException(exception);
        return context_->makeUndefined();
    }
    return JSValue(context_, result);
}

// Works as `new` does. Being callable is not enough: an arrow function can be called but is
// refused here with a reported TypeError.
JSValue JSValue::construct(const std::vector<JSValue>& arguments) const {
    auto object = objectRef();
    if (!object || !JSObjectIsConstructor(context_->ref(), object)) {
        context_->reportException(context_->makeTypeError("value is not a constructor").ref());
        return context_->makeUndefined();
    }
    auto argumentRefs = refs(arguments);
    JSValueRef exception = nullptr;
    JSObjectRef result =
        JSObjectCallAsConstructor(context_->ref(), object, argumentRefs.size(), argumentRefs.data(), &exception);
    if (exception) {
        context_->reportException(exception);
        return context_->makeUndefined();
    }
    return JSValue(context_, result);
}

// Looks the method up and calls it with this value as `this`. On a primitive the lookup finds
// nothing, so "trim" on a primitive string reports "trim is not a function".
JSValue JSValue::invokeMethod(std::string_view name, const std::vector<JSValue>& arguments) const {
    JSValue method = property(name);
    if (!method.isCallable()) {
        context_->reportException(
            context_->makeTypeError(std::string(name) + " is not a function").ref());
        return context_->makeUndefined();
    }
    return method.call(*this, arguments);
}

}  // namespace JavascriptRuntime
