#pragma once

// The binary property-list form ("bplist00"): objects, then a table of their
// offsets, then a 32-byte trailer naming the top object.

#include "platform/foundation/PropertyValue.hpp"

#include <string>
#include <string_view>

namespace platform::foundation::detail {

// Throws PropertyListError for a key holding NUL or nesting past the depth limit.
std::string encodeBinaryPropertyList(const PropertyValue& value);

// Throws PropertyListError, saying what is wrong, for any document that is
// malformed, refers outside itself or to itself, nests too deep, expands far
// past its own size through shared objects, or holds kinds we do not read
// (null, UIDs, sets, integers beyond 64 bits).
PropertyValue decodeBinaryPropertyList(std::string_view bytes);

}  // namespace platform::foundation::detail
