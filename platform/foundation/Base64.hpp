#pragma once

// Standard base64 (RFC 4648 alphabet, with padding). Byte strings are carried
// in std::string.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::foundation {

std::string base64Encode(std::string_view bytes);
std::string base64Encode(std::span<const std::uint8_t> bytes);

// nullopt for anything but canonical padded base64: a character outside the
// alphabet, whitespace, a length that is not a multiple of four, or misplaced padding.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform::foundation
