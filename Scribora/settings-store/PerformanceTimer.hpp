#pragma once

#include "platform/runtime/Clock.hpp"

#include <cstdint>
#include <optional>

namespace Scribora {

// How long an operation took, in whole milliseconds, for log lines.
struct PerformanceTimer {
    platform::runtime::Instant startTime = platform::runtime::now();
    std::optional<platform::runtime::Instant> endTime;

    // Stamps the end as now and returns the milliseconds since the start,
    // rounded down. Reading again measures from the same start.
    std::uint64_t elapsedMilliseconds() {
        endTime = platform::runtime::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(*endTime - startTime).count();
        return elapsed <= 0 ? 0 : static_cast<std::uint64_t>(elapsed) / 1'000'000u;
    }
};

}  // namespace Scribora
