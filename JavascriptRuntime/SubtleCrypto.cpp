/*
 * Gives scripts a synchronous digest and a symmetric cipher over arrays of byte values. Each
 * script method turns its array arguments into Bytes with bytesOf, calls the static operation of
 * the same name, and turns the answer back into a script array. Encryption and decryption share
 * one OpenSSL routine that differs only by a flag. Failures travel as an empty optional and reach
 * the script as undefined, so a bad argument and a failed cipher look alike there.
 */
#include "JavascriptRuntime/SubtleCrypto.hpp"

#include "platform/foundation/Sha256.hpp"

#include <openssl/evp.h>

#include <cmath>
#include <memory>

namespace JavascriptRuntime {

namespace {

constexpr std::string_view kDigestAlgorithm = "SHA-256";
constexpr std::string_view kCipherAlgorithm = "AES-GCM";
constexpr std::size_t kKeyLength = 16;
constexpr std::size_t kBlockLength = 16;

std::optional<Bytes> aes128cbc(bool encrypting, std::string_view algorithm, const Bytes& key, const Bytes& iv,
                               const Bytes& data) {
    // OpenSSL takes the key and iv as bare pointers without lengths, so the sizes have to be
    // checked first. An iv may be longer than a block, but CBC reads only its first 16 bytes.
    if (algorithm != kCipherAlgorithm || key.size() != kKeyLength || iv.size() < kBlockLength) return std::nullopt;
    // Keeps the input length, and the output length of up to one block more, within the int that
    // OpenSSL counts in.
    if (data.size() > static_cast<std::size_t>(INT32_MAX) - kBlockLength) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!cipher) return std::nullopt;
    if (EVP_CipherInit_ex(cipher.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypting ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds at most one block: 16 bytes encrypt to 32, which fills this buffer exactly,
    // while 20 bytes also give 32 out of the 36 reserved.
    Bytes output(data.size() + kBlockLength);
    int written = 0;
    if (EVP_CipherUpdate(cipher.get(), output.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // Writes the padded last block, or checks and strips the padding when decrypting, so it must
    // follow the update and append after its bytes. On failure the output already produced is
    // dropped.
    if (EVP_CipherFinal_ex(cipher.get(), output.data() + written, &last) != 1) return std::nullopt;
    // Cuts the buffer to what was really written: decrypting 32 bytes that hold 20 gives 16 from
    // the update and 4 from the final step.
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

HostClassSpec SubtleCrypto::hostClassSpec() {
    return {"SubtleCrypto",
            {
                hostMethod<&SubtleCrypto::digestMethod>("digest"),
                hostMethod<&SubtleCrypto::encryptMethod>("encrypt"),
                hostMethod<&SubtleCrypto::decryptMethod>("decrypt"),
            },
            {}};
}

std::optional<Bytes> SubtleCrypto::digest(std::string_view algorithm, const Bytes& data) {
    if (algorithm != kDigestAlgorithm) return std::nullopt;
    // The view only borrows the bytes of data, so nothing is copied for the hash.
    const auto digest =
        platform::foundation::sha256(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    return Bytes(digest.begin(), digest.end());
}

std::optional<Bytes> SubtleCrypto::encrypt(std::string_view algorithm, const Bytes& key, const Bytes& iv,
                                           const Bytes& data) {
    return aes128cbc(true, algorithm, key, iv, data);
}

std::optional<Bytes> SubtleCrypto::decrypt(std::string_view algorithm, const Bytes& key, const Bytes& iv,
                                           const Bytes& data) {
    return aes128cbc(false, algorithm, key, iv, data);
}

std::optional<Bytes> bytesOf(const JSValue& value) {
    Bytes bytes;
    for (const double number : value.toNumberArray()) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // 256 and -1 fail the range and 1.5 fails the trunc test; only then is the cast below
        // exact.
        if (!(number >= 0 && number <= 255) || std::trunc(number) != number) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(number));
    }
    return bytes;
}

JSValue scriptArrayOf(JSContext& context, const Bytes& bytes) {
    std::vector<JSValue> numbers;
    numbers.reserve(bytes.size());
    for (const auto byte : bytes) numbers.push_back(context.makeNumber(byte));
    return context.makeArray(numbers);
}

namespace {

// Tests whether there is a result, not whether it has bytes: an empty result becomes an empty
// array, and only a failure becomes undefined.
JSValue resultOf(JSContext& context, const std::optional<Bytes>& bytes) {
    return bytes ? scriptArrayOf(context, *bytes) : context.makeUndefined();
}

// Reads the script arguments in the order algorithm, key, iv, data. One array with an invalid
// element stops the call before the operation runs.
template <class Operation>
JSValue cipherCall(JSCall& call, Operation operation) {
    auto key = bytesOf(call.argument(1));
    auto iv = bytesOf(call.argument(2));
    auto data = bytesOf(call.argument(3));
    if (!key || !iv || !data) return call.context().makeUndefined();
    // The algorithm text is a temporary that the operation sees as a string_view; it lives until
    // this whole statement ends, so the operation must not keep the view.
    return resultOf(call.context(), operation(call.argument(0).toString(), *key, *iv, *data));
}

}  // namespace

JSValue SubtleCrypto::digestMethod(JSCall& call) {
    auto data = bytesOf(call.argument(1));
    if (!data) return call.context().makeUndefined();
    return resultOf(call.context(), digest(call.argument(0).toString(), *data));
}

JSValue SubtleCrypto::encryptMethod(JSCall& call) { return cipherCall(call, &SubtleCrypto::encrypt); }

JSValue SubtleCrypto::decryptMethod(JSCall& call) { return cipherCall(call, &SubtleCrypto::decrypt); }

}  // namespace JavascriptRuntime
