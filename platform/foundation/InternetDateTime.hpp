#pragma once

// ISO 8601 internet date-time text in its default form: full date, "T", time
// to the second, then "Z" or an offset ("+01:00" or "+0100"); no fractions.

#include <chrono>
#include <optional>
#include <string_view>

namespace platform::foundation {

std::optional<std::chrono::system_clock::time_point> parseInternetDateTime(std::string_view text);

}  // namespace platform::foundation
