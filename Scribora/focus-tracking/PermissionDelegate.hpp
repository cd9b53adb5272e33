#pragma once

#include "platform/appkit/WeakRef.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

// Told when the process's accessibility trust changed, so that the user event
// monitor is started again (a global monitor installed without the trust never
// sees key events). The application delegate adopts it; held weakly.
class PermissionDelegate : public virtual platform::appkit::WeakReferenceable {
public:
    // On the main actor.
    virtual platform::runtime::Task<void> restartUserEventMonitor() = 0;
};

}  // namespace Scribora
