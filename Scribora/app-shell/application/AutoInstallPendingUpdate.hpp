#pragma once

#include "platform/foundation/Logger.hpp"

namespace Scribora {

class UpdateController;

// Installs a pending update at most once in 24 hours: an immediate check that
// installs what it downloads within its window, else a restart into an update
// that is already waiting. Never throws. `updates` must outlive the check.
void autoInstallPendingUpdate(const platform::foundation::Logger& log, UpdateController& updates);
// The same on the shared update controller.
void autoInstallPendingUpdate(const platform::foundation::Logger& log);

}  // namespace Scribora
