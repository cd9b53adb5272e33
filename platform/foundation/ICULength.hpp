#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace platform::foundation::detail {

// ICU lengths are int32_t; refuse rather than truncate silently.
inline int32_t icuLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long");
    return static_cast<int32_t>(size);
}

}  // namespace platform::foundation::detail
