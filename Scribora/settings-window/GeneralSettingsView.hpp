#pragma once

// The General tab: the account section, the start-up switches, the floating
// widget's switch and the footer. Each switch writes its setting at once.

#include "Scribora/settings-store/AppSetting.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct GeneralSettingsView {
    // Reads the four settings as they are stored now.
    explicit GeneralSettingsView(double contentWidth = 480);

    double contentWidth;
    AppSetting<bool> openOnSystemLaunch;
    AppSetting<bool> hideLaunchWindow;  // dontShowLaunchWindow
    AppSetting<bool> showFloatingWidget;
    AppSetting<bool> showMenuBarExtrasIcon;  // only read: while off, the widget's switch is locked

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
