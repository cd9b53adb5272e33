#include "Scribora/onboarding/LaunchWindowController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

LaunchWindowController& LaunchWindowController::shared() {
    static LaunchWindowController* const controller = new LaunchWindowController();
    return *controller;
}

LaunchWindowController::LaunchWindowController() : log_(appLogger("LaunchWindowController")) {}

void LaunchWindowController::showWindow(bool activate, const std::string& source) {
    requests_.push_back({activate, source});
    log_.info("%{public}s > the launch window is not in this build (source %{public}s)",
              "showWindow(activate:source:)", source);
}

}  // namespace Scribora
