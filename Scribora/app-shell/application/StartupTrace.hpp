#pragma once

// The start-up's trace: every step names itself at debug level as it runs,
// and a step whose subsystem this build does not have says so and does
// nothing else.

#include "platform/foundation/Logger.hpp"

#include <string_view>

namespace Scribora {

inline void logStartupStep(const platform::foundation::Logger& log, std::string_view operation,
                           std::string_view step) {
    log.debug("🚀 %{public}s > %{public}s", operation, step);
}

// Logs the step like any other, then that it is absent.
inline void logAbsentStartupStep(const platform::foundation::Logger& log, std::string_view operation,
                                 std::string_view step) {
    logStartupStep(log, operation, step);
    log.info("🚀 %{public}s > not in this build: %{public}s", operation, step);
}

}  // namespace Scribora
