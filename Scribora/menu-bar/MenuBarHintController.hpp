#pragma once

// The one speech bubble under the status item. It tells the user of Pages,
// Telegram, WhatsApp, Outlook or Scrivener, once per application, that
// checking can be turned on there from the menu bar; it closes by itself
// after 20 seconds and opens the popover when clicked. The onboarding flow
// fills the same bubble with its own hint. Main thread only.

#include "Scribora/menu-bar/MenuBarHint.hpp"
#include "Scribora/menu-bar/MenuBarHintView.hpp"
#include "Scribora/ui-components/FloatingPanel.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Scribora {

class AXMonitor;
class MenuBarExtraController;

class MenuBarHintController {
public:
    static constexpr double kAutomaticCloseSeconds = 20;

    // Created on first use and kept until the process ends.
    static MenuBarHintController& shared();
    // The creation steps over the given status item and focus; tests make
    // their own instances.
    MenuBarHintController(MenuBarExtraController& menuBarExtraController, AXMonitor& axMonitor);
    ~MenuBarHintController();
    MenuBarHintController(const MenuBarHintController&) = delete;
    MenuBarHintController& operator=(const MenuBarHintController&) = delete;

    // Shows the hint of the focused application when it has one that was
    // never shown. It counts as shown only once the bubble is on screen.
    void showHintIfNeeded(const std::string& bundleID);
    // Places the window under the status item; false, after logging, when
    // the item is hidden or its button or frame cannot be found.
    bool updateHintPosition();
    // Waits, then hides the bubble and clears `closeTask`, unless cancelled first.
    platform::runtime::Task<void> closeAfterDelay(double seconds);
    // Orders the visible window out and cancels the pending close.
    void hideHint();

    // Read and written by the onboarding flow and the status item's popover.
    MenuBarHint hint;
    FloatingPanel window;
    std::optional<platform::runtime::Task<void>> closeTask;

private:
    bool isStatusItemHidden() const;

    platform::foundation::Logger log_;
    MenuBarExtraController& menuBarExtraController_;
    MenuBarHintView hintView_;
    // A status item without a button is reported once per run.
    bool hasReportedMissingStatusItem_ = false;
};

}  // namespace Scribora
