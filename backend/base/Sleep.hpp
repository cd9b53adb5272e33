#pragma once

#include "platform/runtime/Task.hpp"

#include <chrono>
#include <cstdint>

namespace SRBase {

// Whole nanoseconds of `seconds`, the fraction of a nanosecond dropped.
// Throws std::out_of_range for a negative, non-finite or too large value
// (2^64 ns and more).
std::uint64_t nanoseconds(double seconds);
// Throws std::out_of_range for a negative count or one whose nanoseconds do
// not fit in a signed 64-bit number.
std::int64_t nanoseconds(std::chrono::milliseconds milliseconds);

// Suspends the calling task for that long on the clock; the caller resumes on
// its own executor. A cancelled task ends the wait at once with
// platform::runtime::CancellationError.
platform::runtime::Task<void> sleep(double seconds);
platform::runtime::Task<void> sleep(std::chrono::milliseconds milliseconds);

}  // namespace SRBase
