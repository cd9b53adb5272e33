#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"

#include "platform/appkit/Notifications.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

ScreenConfigurationMonitor& ScreenConfigurationMonitor::shared() {
    static auto* instance = new ScreenConfigurationMonitor();
    return *instance;
}

ScreenConfigurationMonitor::ScreenConfigurationMonitor() {
    observer_ = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        platform::appkit::notifications::kApplicationDidChangeScreenParameters, nullptr,
        [this](const platform::foundation::Notification& notification) { screenDidChange(notification); });
}

// Ending the token removes the observer.
ScreenConfigurationMonitor::~ScreenConfigurationMonitor() = default;

void ScreenConfigurationMonitor::screenDidChange(const platform::foundation::Notification&) {
    std::weak_ptr<bool> alive = alive_;
    platform::runtime::Executor::main().post([this, alive] {
        if (!alive.expired()) screens.set(platform::appkit::Screen::screens());
    });
}

}  // namespace Scribora
