/*
 * Supplies the parts of the host class machinery that do not depend on the native type: a hidden
 * per-object store for child wrappers, and the constructor functions script calls with `new`. All
 * constructors share one engine class and differ in the ConstructorInfo kept as private data,
 * which the callbacks read to find the instance class and the function that builds the object.
 */
#include "JavascriptRuntime/HostClass.hpp"

namespace JavascriptRuntime::detail {

JSValue hostSlots(const JSValue& owner) {
    JSContext& context = owner.context();
    JSObjectRef object = owner.objectRef();
    // An owner that is not an object gets a detached store, so a wrapper put there is not found on
    // the next call.
    if (!object) return context.makeObject();
    JSValue slots(owner.contextHandle(), JSObjectGetPropertyForKey(context.ref(), object, context.hostSlotsKey(), nullptr));
    if (slots.isObject()) return slots;
    JSValue fresh = context.makeObject();
    // The attributes keep script from listing, deleting or replacing the store. They apply to this
    // property only; the store's own slots stay writable, which childWrapper needs.
    JSObjectSetPropertyForKey(context.ref(), object, context.hostSlotsKey(), fresh.ref(),
                              kJSPropertyAttributeDontEnum | kJSPropertyAttributeDontDelete |
                                  kJSPropertyAttributeReadOnly,
                              nullptr);
    return fresh;
}

namespace {

// Owned by the constructor object and deleted by its finalizer. The class reference is not
// retained here, so it must outlive the constructor; HostClass keeps its own in a static.
struct ConstructorInfo {
    std::string name;
    JSClassRef instanceClass;
    JSObjectCallAsConstructorCallback construct;
};

// `value instanceof Constructor`: made by this constructor's class.
bool isInstance(JSContextRef ref, JSObjectRef constructor, JSValueRef value, JSValueRef*) {
    auto* info = static_cast<ConstructorInfo*>(JSObjectGetPrivate(constructor));
    return info && JSValueIsObjectOfClass(ref, value, info->instanceClass);
}

JSObjectRef constructHostObject(JSContextRef ref, JSObjectRef constructor, size_t count, const JSValueRef arguments[],
                                JSValueRef* exception) {
    auto* info = static_cast<ConstructorInfo*>(JSObjectGetPrivate(constructor));
    if (!info) return nullptr;
    return info->construct(ref, constructor, count, arguments, exception);
}

JSValueRef callWithoutNew(JSContextRef ref, JSObjectRef constructor, JSObjectRef, size_t, const JSValueRef[],
                          JSValueRef* exception) {
    auto* info = static_cast<ConstructorInfo*>(JSObjectGetPrivate(constructor));
    return guardedCallback(ref, exception, [&](const std::shared_ptr<JSContext>&) -> JSValueRef {
        // Thrown inside guardedCallback, because a C++ exception must not unwind through the
        // engine's C frames.
        throw ScriptTypeError("Constructor " + (info ? info->name : std::string("host object")) + " requires 'new'");
    });
}

void finalizeConstructor(JSObjectRef constructor) { delete static_cast<ConstructorInfo*>(JSObjectGetPrivate(constructor)); }

JSClassRef constructorClass() {
    // Created once and never released, since constructors in every context use it.
    static JSClassRef cls = [] {
        JSClassDefinition definition = kJSClassDefinitionEmpty;
        definition.className = "Function";
        // With no automatic prototype, makeConstructor sets Function.prototype itself.
        definition.attributes = kJSClassAttributeNoAutomaticPrototype;
        definition.callAsConstructor = constructHostObject;
        // Being callable is what makes typeof say "function", even though the call only throws.
        definition.callAsFunction = callWithoutNew;
        definition.hasInstance = isInstance;
        definition.finalize = finalizeConstructor;
        return JSClassCreate(&definition);
    }();
    return cls;
}

}  // namespace

JSValue makeConstructor(const std::shared_ptr<JSContext>& context, JSClassRef instanceClass, const char* name,
                        JSObjectCallAsConstructorCallback construct) {
    JSGlobalContextRef ref = context->ref();
    // The engine object takes over the ConstructorInfo. The bare instance made next has null
    // private data, which unwrap reports as nullptr and the finalizer's delete ignores.
    JSValue constructor(context, JSObjectMake(ref, constructorClass(), new ConstructorInfo{name, instanceClass, construct}));
    // Instances of the class share one prototype per context; a bare instance shows which.
    JSValue prototype(context, JSObjectGetPrototype(ref, JSObjectMake(ref, instanceClass, nullptr)));

    const auto hidden = kJSPropertyAttributeDontEnum;
    constructor.setProperty("name", context->makeString(name), hidden | kJSPropertyAttributeReadOnly);
    constructor.setProperty("prototype", prototype, hidden | kJSPropertyAttributeDontDelete);
    // The prototype is shared within the context, so making a second constructor for the same
    // class redirects this link to the newer one.
    prototype.setProperty("constructor", constructor, hidden);
    // After the own properties: Function.prototype's read-only `name` would refuse ours.
    JSObjectSetPrototype(ref, constructor.objectRef(), context->objectForKey("Function").property("prototype").ref());
    return constructor;
}

}  // namespace JavascriptRuntime::detail
