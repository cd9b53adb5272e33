#pragma once

// The application's screen list: the platform's screens, published again on
// the main loop after every screen-parameters notification, also when the
// list did not change. Main thread only.

#include "platform/appkit/Screen.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Published.hpp"

#include <memory>
#include <vector>

namespace Scribora {

class ScreenConfigurationMonitor : public platform::reactive::ObservableObject {
public:
    static ScreenConfigurationMonitor& shared();
    ScreenConfigurationMonitor();
    ~ScreenConfigurationMonitor() override;
    ScreenConfigurationMonitor(const ScreenConfigurationMonitor&) = delete;
    ScreenConfigurationMonitor& operator=(const ScreenConfigurationMonitor&) = delete;

    platform::reactive::Published<std::vector<platform::appkit::Screen>> screens{*this,
                                                                                 platform::appkit::Screen::screens()};

    // The notification's handler: refreshes `screens` on a later pass of the main loop.
    void screenDidChange(const platform::foundation::Notification& notification);

private:
    platform::foundation::ObserverToken observer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Scribora
