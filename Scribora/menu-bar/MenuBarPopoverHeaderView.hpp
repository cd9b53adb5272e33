#pragma once

// The popover's top row: the logo, a spinner while an update check runs, and
// the more-options menu (check for updates, send feedback, open settings,
// quit).

#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/TrackerEvent.hpp"
#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

struct MenuBarPopoverHeaderView {
    // What the application delegate offers the header: its quit confirmation
    // for an event context. The application shell sets it at start-up; until
    // then the quit item does nothing.
    using AppDelegate = std::function<void(TrackerEventContext)>;
    static void setAppDelegate(AppDelegate delegate);

    UpdateController& updateMonitor = UpdateController::shared();
    AppDelegate appDelegate = currentAppDelegate();
    SettingsController& settingsController = SettingsController::shared();

    static AppDelegate currentAppDelegate();
    // "Quit" and the product name.
    static std::string quitTitle();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
