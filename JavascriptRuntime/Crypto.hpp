#pragma once

#include "JavascriptRuntime/HostClass.hpp"
#include "JavascriptRuntime/SubtleCrypto.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace JavascriptRuntime {

// The script object `crypto`: random numbers, UUIDs and `subtle`.
class Crypto : public HostObject {
public:
    static HostClassSpec hostClassSpec();

    // `count` random unsigned 64-bit numbers from the secure source; empty
    // when the source fails.
    static std::vector<std::uint64_t> randomValues(std::size_t count);

private:
    JSValue getRandomValuesMethod(JSCall& call);
    JSValue randomUUIDMethod(JSCall& call);
    JSValue subtleProperty(JSCall& call);

    std::shared_ptr<SubtleCrypto> subtle_;
};

}  // namespace JavascriptRuntime
