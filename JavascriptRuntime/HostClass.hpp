#pragma once

// Native objects that scripts see as instances of a class.
//
//   class Blob : public HostObject {
//   public:
//       static HostClassSpec hostClassSpec() {
//           return {"Blob", {hostMethod<&Blob::text>("text")}, {hostProperty<&Blob::size>("size")}};
//       }
//       static std::shared_ptr<Blob> construct(JSCall& call);   // for `new Blob(...)`
//       JSValue text(JSCall& call);
//       JSValue size(JSCall& call);
//   };
//   context->setObject(HostClass<Blob>::constructor<&Blob::construct>(context), "Blob");
//
// Each wrapper owns a std::shared_ptr to its native object, released by the
// collector's finalizer; native code may hold the object beyond that. Members
// are methods on the class prototype and properties (getters, with optional
// setters) on each instance; a call on an object of another class throws a
// TypeError. Native objects must not hold JSValues (see JSValue).

#include "JavascriptRuntime/JSCall.hpp"
#include "JavascriptRuntime/JSContext.hpp"
#include "JavascriptRuntime/JSString.hpp"

#include <JavaScriptCore/JavaScript.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace JavascriptRuntime {

class HostObject {
public:
    virtual ~HostObject() = default;
};

struct HostClassSpec {
    const char* className;
    std::vector<JSStaticFunction> methods;
    std::vector<JSStaticValue> properties;
};

namespace detail {

template <class>
struct MemberOf;
template <class C, class R, class... Args>
struct MemberOf<R (C::*)(Args...)> {
    using type = C;
};

// The hidden object on `owner` that keeps the wrappers of its children.
JSValue hostSlots(const JSValue& owner);

// A constructor function: callable with `new` only, typeof "function", with
// `prototype` the prototype of `instanceClass` (so instanceof works).
JSValue makeConstructor(const std::shared_ptr<JSContext>& context, JSClassRef instanceClass, const char* name,
                        JSObjectCallAsConstructorCallback construct);

template <class T>
[[noreturn]] void throwIncompatible();

}  // namespace detail

template <class T>
class HostClass {
public:
    static JSClassRef jsClass() {
        static const JSClassRef cls = [] {
            const HostClassSpec& members = spec();
            JSClassDefinition definition = kJSClassDefinitionEmpty;
            definition.className = members.className;
            definition.staticFunctions = members.methods.data();
            definition.staticValues = members.properties.data();
            definition.finalize = &finalize;
            return JSClassCreate(&definition);
        }();
        return cls;
    }

    static const char* className() { return spec().className; }

    static JSValue wrap(const std::shared_ptr<JSContext>& context, std::shared_ptr<T> object) {
        auto* holder = new std::shared_ptr<T>(std::move(object));
        return JSValue(context, JSObjectMake(context->ref(), jsClass(), holder));
    }

    // The native object of an instance of this class, or nullptr for any other value.
    static std::shared_ptr<T> unwrap(JSContextRef ref, JSValueRef value) {
        if (!value || !JSValueIsObjectOfClass(ref, value, jsClass())) return nullptr;
        auto* holder = static_cast<std::shared_ptr<T>*>(JSObjectGetPrivate(const_cast<JSObjectRef>(value)));
        return holder ? *holder : nullptr;
    }
    static std::shared_ptr<T> unwrap(const JSValue& value) { return unwrap(value.context().ref(), value.ref()); }

    // The constructor function scripts call with `new`.
    template <std::shared_ptr<T> (*Construct)(JSCall&)>
    static JSValue constructor(const std::shared_ptr<JSContext>& context) {
        return detail::makeConstructor(context, jsClass(), className(), &constructTrampoline<Construct>);
    }

    // The wrapper of `child` kept on `owner` under `slot`, so that a property
    // reads as the same object every time while the child stays the same.
    static JSValue childWrapper(const JSValue& owner, std::string_view slot, const std::shared_ptr<T>& child) {
        JSValue slots = detail::hostSlots(owner);
        JSValue cached = slots.property(slot);
        if (child && unwrap(cached) == child) return cached;
        JSValue fresh = wrap(owner.contextHandle(), child);
        slots.setProperty(slot, fresh);
        return fresh;
    }

    // Keeps `wrapper` (a wrapper of this class) on `owner` under `slot`.
    static void keepChildWrapper(const JSValue& owner, std::string_view slot, const JSValue& wrapper) {
        detail::hostSlots(owner).setProperty(slot, wrapper);
    }

    template <auto Method>
    static JSValueRef methodTrampoline(JSContextRef ref, JSObjectRef, JSObjectRef thisObject, size_t count,
                                       const JSValueRef arguments[], JSValueRef* exception) {
        return detail::guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>& context) {
            auto self = unwrap(ref, thisObject);
            if (!self) detail::throwIncompatible<T>();
            JSCall call(context, thisObject, count, arguments);
            return ((*self).*Method)(call).ref();
        });
    }

    template <auto Getter>
    static JSValueRef getterTrampoline(JSContextRef ref, JSObjectRef object, JSStringRef, JSValueRef* exception) {
        return detail::guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>& context) {
            auto self = unwrap(ref, object);
            if (!self) detail::throwIncompatible<T>();
            JSCall call(context, object, 0, nullptr);
            return ((*self).*Getter)(call).ref();
        });
    }

    template <auto Setter>
    static bool setterTrampoline(JSContextRef ref, JSObjectRef object, JSStringRef, JSValueRef value,
                                 JSValueRef* exception) {
        detail::guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>& context) {
            auto self = unwrap(ref, object);
            if (!self) detail::throwIncompatible<T>();
            JSCall call(context, object, 1, &value);
            ((*self).*Setter)(call, call.argument(0));
            return JSValueMakeUndefined(ref);
        });
        return true;
    }

private:
    template <std::shared_ptr<T> (*Construct)(JSCall&)>
    static JSObjectRef constructTrampoline(JSContextRef ref, JSObjectRef, size_t count, const JSValueRef arguments[],
                                           JSValueRef* exception) {
        JSValueRef made = detail::guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>& context) {
            JSCall call(context, nullptr, count, arguments);
            auto* holder = new std::shared_ptr<T>(Construct(call));
            return static_cast<JSValueRef>(JSObjectMake(ref, jsClass(), holder));
        });
        return made ? const_cast<JSObjectRef>(made) : nullptr;
    }

    // The members with the engine's end marks, kept for the life of the class.
    static const HostClassSpec& spec() {
        static const HostClassSpec members = [] {
            HostClassSpec made = T::hostClassSpec();
            made.methods.push_back({nullptr, nullptr, 0});
            made.properties.push_back({nullptr, nullptr, nullptr, 0});
            return made;
        }();
        return members;
    }

    static void finalize(JSObjectRef object) { delete static_cast<std::shared_ptr<T>*>(JSObjectGetPrivate(object)); }
};

// A method on the class prototype: `JSValue T::method(JSCall&)`.
template <auto Method>
JSStaticFunction hostMethod(const char* name) {
    using T = typename detail::MemberOf<decltype(Method)>::type;
    return {name, &HostClass<T>::template methodTrampoline<Method>, kJSPropertyAttributeDontEnum};
}

// A read-only property: `JSValue T::getter(JSCall&)`.
template <auto Getter>
JSStaticValue hostProperty(const char* name) {
    using T = typename detail::MemberOf<decltype(Getter)>::type;
    return {name, &HostClass<T>::template getterTrampoline<Getter>, nullptr,
            kJSPropertyAttributeDontEnum | kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontDelete};
}

// A read-write property; the setter is `void T::setter(JSCall&, const JSValue&)`.
template <auto Getter, auto Setter>
JSStaticValue hostProperty(const char* name) {
    using T = typename detail::MemberOf<decltype(Getter)>::type;
    return {name, &HostClass<T>::template getterTrampoline<Getter>, &HostClass<T>::template setterTrampoline<Setter>,
            kJSPropertyAttributeDontEnum | kJSPropertyAttributeDontDelete};
}

namespace detail {

template <class T>
[[noreturn]] void throwIncompatible() {
    throw ScriptTypeError(std::string("the receiver is not a ") + HostClass<T>::className());
}

}  // namespace detail

}  // namespace JavascriptRuntime
