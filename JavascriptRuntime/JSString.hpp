#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <string>
#include <string_view>

namespace JavascriptRuntime {

// An owned engine string. Texts cross into the engine as UTF-16, so embedded
// NUL characters survive and offsets stay those of the platform.
class JSString {
public:
    explicit JSString(std::string_view utf8);
    explicit JSString(std::u16string_view utf16);
    // Takes over a string the engine handed out with a +1 reference.
    static JSString adopt(JSStringRef ref);
    ~JSString();
    JSString(const JSString&) = delete;
    JSString& operator=(const JSString&) = delete;
    JSString(JSString&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }

    JSStringRef ref() const { return ref_; }

    static std::u16string toU16String(JSStringRef ref);
    // Unpaired surrogates become U+FFFD.
    static std::string toUtf8(JSStringRef ref);

private:
    struct Adopt {};
    JSString(JSStringRef ref, Adopt) : ref_(ref) {}
    JSStringRef ref_;
};

}  // namespace JavascriptRuntime
