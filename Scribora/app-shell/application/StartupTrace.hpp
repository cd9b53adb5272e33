#pragma once

// The start-up's trace: every step names itself at debug level as it runs.

#include "platform/foundation/Logger.hpp"

#include <string_view>

namespace Scribora {

inline void logStartupStep(const platform::foundation::Logger& log, std::string_view operation,
                           std::string_view step) {
    log.debug("🚀 %{public}s > %{public}s", operation, step);
}

}  // namespace Scribora
