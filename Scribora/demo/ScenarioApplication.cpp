/*
 * Wires up the shared parts of the application in the constructor and quiets them in the
 * destructor. Most of these parts are process-wide singletons that outlive this object; it owns
 * only the overlay controller. User events go from the monitor to its handler, while the focus
 * held by AXMonitor decides which editor the overlay geometry follows. The order of the
 * constructor's calls matters, since later parts rely on the hosts, strings and settings put in
 * place before them.
 */
#include "Scribora/demo/ScenarioApplication.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/backend-service/BackendConfiguration.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <cstdlib>

namespace Scribora {

namespace {

// A scenario plays offline: backend addresses the environment leaves open
// point at a closed loopback port, so no request leaves the machine.
void keepBackendOffline() {
    for (const char* name : {"SCRIBORA_API_BASE_URL", "SCRIBORA_TAMSEL_BASE_URL", "SCRIBORA_TAMSEL_EXPERIMENT_BASE_URL",
                             "SCRIBORA_GEOIP_URL"}) {
        ::setenv(name, "http://127.0.0.1:9/", 0);
    }
}

}  // namespace

ScenarioApplication::ScenarioApplication() {
    // The addresses must be in the environment before the backend hosts are installed. A variable
    // that is already set keeps its value.
    keepBackendOffline();
    installBackendHosts();
    installAssetCatalogue();
    installLocalizedStringsInViewLayer();
    SettingsStore::setSharedDefaults(platform::foundation::UserDefaults(kAppGroupSuiteName));

    auto& events = UserEventMonitor::shared();
    // The handler is attached before the monitor starts, so no event arrives while there is nobody
    // to take it.
    events.setDelegate(&UserEventHandler::shared());
    events.start();
    AXMonitor::shared().checkAxPermissions();
    Checker::shared().startObserving();

    // The overlay follows the editor of the focused field.
    ScreenOverlay::FocusElementGeometry::shared().start([]() -> std::optional<platform::accessibility::AXUIElement> {
        // Read again at each call, so the answer follows the current focus. No focus, or a focus
        // without an element, gives no editor to follow.
        const auto& focus = AXMonitor::shared().focus.get();
        if (!focus || !focus->element) return std::nullopt;
        return editorElement(focus->app.appInfo.bundleID, *focus->element);
    });
    overlay_ = std::make_unique<OverlayWindowController>(appLogger("OverlayWindowController"));
    overlay_->updateWindowsAndScreens();
    overlay_->startObserving();

    // Called only so that the shared controller exists from here on; the returned reference is not
    // needed.
    ProposalCardController::shared();
    MenuBarExtraController::shared().setupPopover();
}

ScenarioApplication::~ScenarioApplication() {
    // The singletons have to be stopped by hand, as nothing destroys them here. The overlay goes
    // last, when the checker and the event monitor have stopped.
    Checker::shared().stopObserving();
    UserEventMonitor::shared().stop();
    overlay_.reset();
}

}  // namespace Scribora
