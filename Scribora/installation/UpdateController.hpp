#pragma once

// The software-update controller. Updates are not in this build: the flags
// stay false unless set (tests), and a check only records the request.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

class UpdateController : public platform::reactive::ObservableObject {
public:
    static UpdateController& shared();

    platform::reactive::Published<bool> isUpdateAvailable{*this, false};
    platform::reactive::Published<bool> isCheckingForUpdates{*this, false};
    platform::reactive::Published<bool> shouldShowUpdateBanner{*this, false};

    // A check the user started.
    void checkForUpdatesAndWaitForDownload();
    int checkRequestCount() const { return checkRequests_; }
    void resetForTesting();

private:
    UpdateController();
    platform::foundation::Logger log_;
    int checkRequests_ = 0;
};

}  // namespace Scribora
