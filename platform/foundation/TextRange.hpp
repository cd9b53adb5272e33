#pragma once

#include <cstdint>
#include <limits>

namespace platform::foundation {

// The platform's "not found" location.
inline constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

// A range of user text in UTF-16 code units.
struct TextRange {
    std::int64_t location = kNotFound;
    std::int64_t length = 0;

    constexpr std::int64_t end() const { return location + length; }
    constexpr bool isNotFound() const { return location == kNotFound; }
    friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

}  // namespace platform::foundation
