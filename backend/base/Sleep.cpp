#include "backend/base/Sleep.hpp"

#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace SRBase {

namespace runtime = platform::runtime;

namespace {

// The platform's clock counts signed 64-bit nanoseconds; a longer wait is
// as good as forever.
runtime::Duration platformDuration(std::uint64_t nanoseconds) {
    constexpr auto longest = static_cast<std::uint64_t>(std::numeric_limits<runtime::Duration::rep>::max());
    return runtime::Duration(static_cast<runtime::Duration::rep>(std::min(nanoseconds, longest)));
}

}  // namespace

std::uint64_t nanoseconds(double seconds) {
    const double count = seconds * 1'000'000'000.0;
    // 2^64 is exactly representable and the first value that no longer fits.
    if (!std::isfinite(count) || count < 0 || count >= std::ldexp(1.0, 64)) {
        throw std::out_of_range("sleep(seconds:) takes a finite, non-negative number of seconds below 2^64 ns");
    }
    return static_cast<std::uint64_t>(count);
}

std::int64_t nanoseconds(std::chrono::milliseconds milliseconds) {
    const auto count = milliseconds.count();
    if (count < 0 || count > std::numeric_limits<std::int64_t>::max() / 1'000'000) {
        throw std::out_of_range("sleep(milliseconds:) takes a non-negative count that fits in 64-bit nanoseconds");
    }
    return static_cast<std::int64_t>(count) * 1'000'000;
}

runtime::Task<void> sleep(double seconds) {
    co_await runtime::sleep(platformDuration(nanoseconds(seconds)));
}

runtime::Task<void> sleep(std::chrono::milliseconds milliseconds) {
    co_await runtime::sleep(runtime::Duration(nanoseconds(milliseconds)));
}

}  // namespace SRBase
