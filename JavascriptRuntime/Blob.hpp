#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include <memory>
#include <string>

namespace JavascriptRuntime {

// The script object `Blob`: a text, read back as text or as UTF-8 bytes.
class Blob : public HostObject {
public:
    explicit Blob(std::string content) : content_(std::move(content)) {}

    static HostClassSpec hostClassSpec();
    // new Blob(content): the content's string form; options are ignored.
    static std::shared_ptr<Blob> construct(JSCall& call);

    const std::string& content() const { return content_; }

private:
    JSValue textMethod(JSCall& call);
    JSValue arrayBufferMethod(JSCall& call);

    std::string content_;
};

}  // namespace JavascriptRuntime
