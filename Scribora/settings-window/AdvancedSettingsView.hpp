#pragma once

// The Advanced tab: the log export, and in debug mode the switch to the beta
// update channel. `debugMode` is read each time the tab's content is built.

#include "Scribora/settings-store/AppSetting.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct AdvancedSettingsView {
    // Reads the beta-channel flag as it is stored now.
    AdvancedSettingsView();

    AppSetting<bool> betaChannelEnabled;  // betaChannelUpdatesEnabled

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
