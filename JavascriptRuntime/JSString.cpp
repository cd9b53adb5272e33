/*
 * Converts text between native strings and engine strings, always by way of UTF-16 with an
 * explicit length.
 */
#include "JavascriptRuntime/JSString.hpp"

#include "platform/foundation/Text.hpp"

namespace JavascriptRuntime {

// The casts between the two character types below rely on equal size.
static_assert(sizeof(JSChar) == sizeof(char16_t));

// The converted text is a temporary, which lives until the engine has copied it.
JSString::JSString(std::string_view utf8) : JSString(std::u16string_view(platform::foundation::toUtf16(utf8))) {}

JSString::JSString(std::u16string_view utf16)
    : ref_(JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(utf16.data()), utf16.size())) {}

JSString JSString::adopt(JSStringRef ref) { return JSString(ref, Adopt{}); }

JSString::~JSString() {
    if (ref_) JSStringRelease(ref_);
}

std::u16string JSString::toU16String(JSStringRef ref) {
    if (!ref) return {};
    const auto* characters = reinterpret_cast<const char16_t*>(JSStringGetCharactersPtr(ref));
    // Length counts UTF-16 units: "a" plus one emoji gives 3.
    return std::u16string(characters, JSStringGetLength(ref));
}

std::string JSString::toUtf8(JSStringRef ref) { return platform::foundation::toUtf8(toU16String(ref)); }

}  // namespace JavascriptRuntime
