#include "Scribora/installation/UpdateController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

UpdateController& UpdateController::shared() {
    static UpdateController* const controller = new UpdateController();
    return *controller;
}

UpdateController::UpdateController() : log_(appLogger("UpdateController")) {}

void UpdateController::checkForUpdatesAndWaitForDownload() {
    ++checkRequests_;
    log_.info("%{public}s > Updates are not in this build", "checkForUpdatesAndWaitForDownload()");
}

void UpdateController::resetForTesting() {
    isUpdateAvailable = false;
    isCheckingForUpdates = false;
    shouldShowUpdateBanner = false;
    checkRequests_ = 0;
}

}  // namespace Scribora
