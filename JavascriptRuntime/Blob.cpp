/*
 * Holds a text for scripts and returns it through promises, either as a string or copied into a
 * new ArrayBuffer.
 */
#include "JavascriptRuntime/Blob.hpp"

#include <cstring>

namespace JavascriptRuntime {

HostClassSpec Blob::hostClassSpec() {
    return {"Blob", {hostMethod<&Blob::textMethod>("text"), hostMethod<&Blob::arrayBufferMethod>("arrayBuffer")}, {}};
}

std::shared_ptr<Blob> Blob::construct(JSCall& call) { return std::make_shared<Blob>(call.argument(0).toString()); }

JSValue Blob::textMethod(JSCall& call) {
    JSContext& context = call.context();
    return context.makePromise(
        [&](const JSValue& resolve, const JSValue&) { resolve.call({context.makeString(content_)}); });
}

JSValue Blob::arrayBufferMethod(JSCall& call) {
    JSContext& context = call.context();
    return context.makePromise([&](const JSValue& resolve, const JSValue& reject) {
        // Made by the engine itself: a script may have replaced the global
        // ArrayBuffer and Uint8Array with anything of any size.
        JSValueRef exception = nullptr;
        // The length is in bytes, not characters: "é" takes two bytes in UTF-8 and gives a buffer
        // of 2.
        JSObjectRef bytes =
            JSObjectMakeTypedArray(context.ref(), kJSTypedArrayTypeUint8Array, content_.size(), &exception);
        // Each step runs only if the one before gave a result and no exception, so one check at
        // the end covers a failure at any step.
        JSObjectRef buffer = bytes && !exception ? JSObjectGetTypedArrayBuffer(context.ref(), bytes, &exception) : nullptr;
        void* storage = buffer && !exception ? JSObjectGetArrayBufferBytesPtr(context.ref(), buffer, &exception) : nullptr;
        const bool sized = buffer && !exception &&
                           JSObjectGetArrayBufferByteLength(context.ref(), buffer, &exception) == content_.size();
        // Null storage is accepted for an empty text, where nothing is copied. The size must match
        // exactly, because the copy below writes content_.size() bytes.
        if (!sized || exception || (!storage && !content_.empty())) {
            reject.call({context.makeString("Failed to create ArrayBuffer")});
            return;
        }
        if (!content_.empty()) std::memcpy(storage, content_.data(), content_.size());
        resolve.call({JSValue(context.shared_from_this(), buffer)});
    });
}

}  // namespace JavascriptRuntime
