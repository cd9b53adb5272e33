#pragma once

#include "platform/foundation/Logger.hpp"

namespace AccessibilityExtensions {

// The module's one logger, made on first use.
const platform::foundation::Logger& logger();

}  // namespace AccessibilityExtensions
