#pragma once

#include "platform/foundation/Logger.hpp"

namespace Scribora {

// Installs a pending update at most once in 24 hours: an immediate check that
// installs what it downloads within its window, else a restart into an update
// that is already waiting. Never throws.
void autoInstallPendingUpdate(const platform::foundation::Logger& log);

}  // namespace Scribora
