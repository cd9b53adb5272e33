#pragma once

// The root view of the menu-bar popover: it chooses, orders and feeds the
// cards (header, error or server warning, terms notice, update or permission
// and account, rating prompt, focused application or paused, settings,
// debug, footer). Built once per process by the status-item controller.

#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/Host.hpp"

#include <memory>

namespace Scribora {

class MenuBarExtraController;
class TermsUpdateJune25;

class MenuBarPopopverView {
public:
    explicit MenuBarPopopverView(MenuBarExtraController& menuBarExtra);
    ~MenuBarPopopverView();

    // Observes what the body reads on the host that shows it.
    void attach(platform::ui::ViewHost& host);
    platform::ui::View body();

    // Each time the popover comes on screen: a new terms load, and the
    // account banner's event when that card shows.
    void viewDidAppear();
    bool showsAccountCard() const;

    // Loads the terms-update record; handles its own errors.
    platform::runtime::Task<void> loadTermsConfig();

    PauseCheckingViewModel& pauseCheckingViewModel();
    TermsUpdateJune25& termsUpdateJune25();

private:
    platform::foundation::Logger log_;
    MenuBarExtraController& menuBarExtra_;
    StoredBoolSetting isInDebugMode_;
    std::unique_ptr<PauseCheckingViewModel> pauseCheckingViewModel_;
    std::unique_ptr<TermsUpdateJune25> termsUpdateJune25_;
};

}  // namespace Scribora
