#pragma once

// The overlay's own view of the screens: the list of ScreenInfo, published
// again on the main loop after every screen-parameters change (also when the
// list stayed the same). Main thread only.

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Published.hpp"
#include "screen-overlay/ScreenInfo.hpp"

#include <memory>
#include <vector>

namespace ScreenOverlay {

class ScreenConfigurationMonitor : public platform::reactive::ObservableObject {
public:
    static ScreenConfigurationMonitor& shared();
    ScreenConfigurationMonitor();
    ~ScreenConfigurationMonitor() override;
    ScreenConfigurationMonitor(const ScreenConfigurationMonitor&) = delete;
    ScreenConfigurationMonitor& operator=(const ScreenConfigurationMonitor&) = delete;

    platform::reactive::Published<std::vector<ScreenInfo>> screens{*this, currentScreenInfos()};

private:
    platform::foundation::ObserverToken observer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ScreenOverlay
