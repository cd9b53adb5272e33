/*
 * Turns a text into an array of its byte values for scripts, using the array helper shared with
 * SubtleCrypto. Each script object carries its own encoding label, which encode does not read.
 */
#include "JavascriptRuntime/TextEncoder.hpp"

#include "JavascriptRuntime/SubtleCrypto.hpp"

namespace JavascriptRuntime {

HostClassSpec TextEncoder::hostClassSpec() {
    return {"TextEncoder",
            {hostMethod<&TextEncoder::encodeMethod>("encode")},
            {hostProperty<&TextEncoder::encodingProperty, &TextEncoder::writeEncoding>("encoding")}};
}

std::shared_ptr<TextEncoder> TextEncoder::construct(JSCall&) { return std::make_shared<TextEncoder>(); }

JSValue TextEncoder::encodingProperty(JSCall& call) { return call.context().makeString(encoding_); }

void TextEncoder::writeEncoding(JSCall&, const JSValue& value) { encoding_ = value.toString(); }

JSValue TextEncoder::encodeMethod(JSCall& call) {
    const std::string text = call.argument(0).toString();
    // Each char becomes one unsigned byte, so the two UTF-8 bytes of "é" come out as 195 and 169
    // and not as negative numbers.
    return scriptArrayOf(call.context(), Bytes(text.begin(), text.end()));
}

void TextEncoderAPI::install(JSContext& context) {
    context.setObject(HostClass<TextEncoder>::constructor<&TextEncoder::construct>(context.shared_from_this()),
                      "TextEncoder");
}

}  // namespace JavascriptRuntime
