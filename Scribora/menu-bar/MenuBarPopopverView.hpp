#pragma once

// The root view of the menu-bar popover: it chooses, orders and feeds the
// cards (header, error or server warning, terms notice, update or permission
// and account, rating prompt, focused application or paused, settings,
// debug, footer). Built once per process by the status-item controller.
// Each appearance starts a terms load; each appearance of the account card
// is reported. Every slot keeps its own identity, so a card coming or going
// above another does not make that one appear again.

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

    // Loads the terms-update record; handles its own errors. It holds its
    // own share of what it needs (the appear action's copy of the view), so
    // a load may outlive the view that started it.
    static platform::runtime::Task<void> loadTermsConfig(std::shared_ptr<TermsUpdateJune25> terms,
                                                         platform::foundation::Logger log);

    PauseCheckingViewModel& pauseCheckingViewModel();
    TermsUpdateJune25& termsUpdateJune25();

private:
    platform::foundation::Logger log_;
    MenuBarExtraController& menuBarExtra_;
    StoredBoolSetting isInDebugMode_;
    std::unique_ptr<PauseCheckingViewModel> pauseCheckingViewModel_;
    std::shared_ptr<TermsUpdateJune25> termsUpdateJune25_;
};

}  // namespace Scribora
