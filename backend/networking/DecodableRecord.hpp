#pragma once

// Lets records that are only ever read from backend answers (a static
// fromJson, no toJson) nest in the strict JSON helpers: required<Record>,
// std::vector<Record>, std::optional<Record>.

#include "platform/foundation/Json.hpp"

namespace platform::foundation::json {

template <typename T>
    requires requires(const Json& j) {
        { T::fromJson(j) } -> std::convertible_to<T>;
    } && (!requires(const T& t) { t.toJson(); })
struct Codec<T> {
    static T decode(const Json& value) { return T::fromJson(value); }
};

}  // namespace platform::foundation::json
