#pragma once

#include "JavascriptRuntime/HostClass.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace JavascriptRuntime {

using Bytes = std::vector<std::uint8_t>;

// The `crypto.subtle` object the engine scripts use: synchronous SHA-256 and
// a 128-bit AES cipher in CBC mode with PKCS#7 padding. The cipher answers
// to the name "AES-GCM", the name the scripts pass; it is not GCM.
class SubtleCrypto : public HostObject {
public:
    static HostClassSpec hostClassSpec();

    // nullopt for any algorithm but "SHA-256".
    static std::optional<Bytes> digest(std::string_view algorithm, const Bytes& data);
    // nullopt for another algorithm, a key that is not 16 bytes, an iv
    // shorter than 16 bytes, or a cipher error (bad length or padding).
    static std::optional<Bytes> encrypt(std::string_view algorithm, const Bytes& key, const Bytes& iv, const Bytes& data);
    static std::optional<Bytes> decrypt(std::string_view algorithm, const Bytes& key, const Bytes& iv, const Bytes& data);

private:
    JSValue digestMethod(JSCall& call);
    JSValue encryptMethod(JSCall& call);
    JSValue decryptMethod(JSCall& call);
};

// A script array (or typed array) of whole numbers 0...255 as bytes; nullopt
// when an element is anything else.
std::optional<Bytes> bytesOf(const JSValue& value);
JSValue scriptArrayOf(JSContext& context, const Bytes& bytes);

}  // namespace JavascriptRuntime
