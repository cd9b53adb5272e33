#pragma once

// The application value the executable launches: its delegate, and the
// settings scene whose commands make the main menu. A scenario launches the
// same value on the virtual clock.

#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "Scribora/app-shell/application/MainMenuCommands.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/ApplicationEntry.hpp"

namespace Scribora {

struct ScriboraDesktopApp {
    platform::appkit::ApplicationDelegateAdaptor<AppDelegate> appDelegate;

    platform::appkit::SettingsScene body() const {
        return platform::appkit::SettingsScene{platform::ui::EmptyView(), {}}.withCommands(
            MainMenuCommands{SettingsController::shared()});
    }
};

}  // namespace Scribora
