#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include <string>

namespace JavascriptRuntime {

// The script object `TextEncoder`: UTF-8 bytes of a text, as a plain array.
// `encoding` can be written but is never consulted.
class TextEncoder : public HostObject {
public:
    static HostClassSpec hostClassSpec();
    static std::shared_ptr<TextEncoder> construct(JSCall& call);

private:
    JSValue encodingProperty(JSCall& call);
    void writeEncoding(JSCall& call, const JSValue& value);
    JSValue encodeMethod(JSCall& call);

    std::string encoding_ = "utf-8";
};

namespace TextEncoderAPI {
// Installs the constructor as "TextEncoder".
void install(JSContext& context);
}  // namespace TextEncoderAPI

}  // namespace JavascriptRuntime
