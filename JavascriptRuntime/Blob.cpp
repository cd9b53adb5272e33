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
        JSValue buffer = context.objectForKey("ArrayBuffer").construct({context.makeNumber(double(content_.size()))});
        JSValue bytes = context.objectForKey("Uint8Array").construct({buffer});
        void* storage = bytes.isObject() ? JSObjectGetTypedArrayBytesPtr(context.ref(), bytes.objectRef(), nullptr) : nullptr;
        if (!buffer.isObject() || (!storage && !content_.empty())) {
            reject.call({context.makeString("Failed to create ArrayBuffer")});
            return;
        }
        if (!content_.empty()) std::memcpy(storage, content_.data(), content_.size());
        resolve.call({buffer});
    });
}

}  // namespace JavascriptRuntime
