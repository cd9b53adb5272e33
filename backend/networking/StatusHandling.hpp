#pragma once

#include "platform/runtime/Clock.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace SRNetworking {

// The message a rejected status ends the call with; none for 408 and 429,
// which repeat the call instead (until their repeats run out).
std::optional<std::string> statusFailureMessage(int status);
// What a 408 or 429 ends with once no repeat is left.
std::string exhaustedRepeatMessage(int status);

// How long a 429 answer asks to wait: the "retry-after" text read whole as a
// decimal number of seconds, 1 s when absent or unreadable (an HTTP date
// included), and held within 0 to 60 s so that a negative, endless or huge
// value neither fails the call nor stalls it.
platform::runtime::Duration retryAfterDelay(const std::optional<std::string>& retryAfter);

inline constexpr double kLongestRetryAfterSeconds = 60;

}  // namespace SRNetworking
