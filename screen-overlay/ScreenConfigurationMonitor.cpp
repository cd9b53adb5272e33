/*
 * Reads the screen list again at each screen-parameters notification and publishes it through
 * `screens`, with delivery on the main executor.
 */
#include "screen-overlay/ScreenConfigurationMonitor.hpp"

#include "platform/appkit/Notifications.hpp"
#include "platform/runtime/Executor.hpp"

namespace ScreenOverlay {

ScreenConfigurationMonitor& ScreenConfigurationMonitor::shared() {
    static auto* instance = new ScreenConfigurationMonitor();
    return *instance;
}

ScreenConfigurationMonitor::ScreenConfigurationMonitor() {
    // The handler captures a bare `this`, so it checks this token before touching the monitor; the
    // destructor expires it, which turns a late delivery into a no-op.
    std::weak_ptr<bool> alive = alive_;
    observer_ = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        platform::appkit::notifications::kApplicationDidChangeScreenParameters, nullptr,
        [this, alive](const platform::foundation::Notification&) {
            if (alive.expired()) return;
            screens.set(currentScreenInfos());
        },
        &platform::runtime::Executor::main());
}

ScreenConfigurationMonitor::~ScreenConfigurationMonitor() { alive_.reset(); }

}  // namespace ScreenOverlay
