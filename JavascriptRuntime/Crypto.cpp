/*
 * Gives script random numbers, random UUID strings and a child object made on first use. Calls
 * arrive through the entries registered in the spec. The number path reads a length from the
 * script's argument, draws that many 64-bit values from OpenSSL and returns them in a new array,
 * where an empty array also stands for failure.
 */
#include "JavascriptRuntime/Crypto.hpp"

#include "platform/foundation/Uuid.hpp"

#include <openssl/rand.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace JavascriptRuntime {

HostClassSpec Crypto::hostClassSpec() {
    return {"Crypto",
            {
                hostMethod<&Crypto::getRandomValuesMethod>("getRandomValues"),
                hostMethod<&Crypto::randomUUIDMethod>("randomUUID"),
            },
            {hostProperty<&Crypto::subtleProperty>("subtle")}};
}

std::vector<std::uint64_t> Crypto::randomValues(std::size_t count) {
    // RAND_bytes takes its length as an int, so the limit is 2,147,483,647 / 8 = 268,435,455
    // numbers. Testing by division, before the multiplication below, also keeps the byte count
    // from wrapping.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) / sizeof(std::uint64_t)) return {};
    std::vector<unsigned char> bytes(count * sizeof(std::uint64_t), 0);
    if (!bytes.empty() && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    std::vector<std::uint64_t> values(count);
    if (count) std::memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

JSValue Crypto::getRandomValuesMethod(JSCall& call) {
    // Only the length is read; the array itself is left as it is. A longer one
    // than the platform's 65,536-byte limit allows gets the failure answer.
    constexpr double kLongestLength = 65'536 / sizeof(std::uint64_t);
    const double length = call.argument(0).property("length").toNumber();
    // NaN fails both comparisons, so a length that is not a number counts as 0, as a negative one
    // does. 8192 passes, 8193 gives 0 and 2.5 is cut to 2. The range is tested first because
    // casting an out-of-range double is undefined.
    const std::size_t count = length > 0 && length <= kLongestLength ? static_cast<std::size_t>(length) : 0;
    std::vector<JSValue> numbers;
    for (const auto value : randomValues(count)) numbers.push_back(call.context().makeNumber(static_cast<double>(value)));
    return call.context().makeArray(numbers);
}

JSValue Crypto::randomUUIDMethod(JSCall& call) {
    return call.context().makeString(platform::foundation::Uuid::random().uuidString());
}

JSValue Crypto::subtleProperty(JSCall& call) {
    // The object is kept because childWrapper compares pointers: a new one per read would make
    // `crypto.subtle === crypto.subtle` false.
    if (!subtle_) subtle_ = std::make_shared<SubtleCrypto>();
    return HostClass<SubtleCrypto>::childWrapper(call.thisValue(), "subtle", subtle_);
}

}  // namespace JavascriptRuntime
