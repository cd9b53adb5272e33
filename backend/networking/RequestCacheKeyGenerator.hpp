#pragma once

#include "platform/foundation/Json.hpp"
#include "platform/foundation/URLRequest.hpp"

#include <optional>
#include <string>

namespace SRNetworking {

// Reduces a built request to the key of its cached answer: 64 lower-case hex
// digits, the same for the same request across launches. Only the method, the
// URL, the header fields "Accept", "Content-Type" and "premium" (exact
// spelling) and the body count; a JSON body counts by its canonical form, so
// member order and spacing do not matter.
struct RequestCacheKeyGenerator {
    static std::string key(const platform::foundation::URLRequest& request);

    // Sorted members, no spaces, strings escaped; none for a value without one.
    static std::optional<std::string> canonicalText(const platform::foundation::json::Json& value);
};

}  // namespace SRNetworking
