// The global shortcuts' handlers: both act only on a selection in a focused
// application that is neither blocked nor excluded, and say so with
// `executed_shortcut`.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/selection-tools/CoreToolsController.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-window/ShortcutNames.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/Executor.hpp"

#include <algorithm>

namespace Scribora {

namespace runtime = platform::runtime;

namespace {

// The selection the shortcut acts on; none stops the handler silently.
std::optional<ParsedSelection> shortcutSelection() {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return std::nullopt;
    const std::string& bundleID = focus->app.appInfo.bundleID;
    const auto blocked = SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{});
    if (std::find(blocked.begin(), blocked.end(), bundleID) != blocked.end()) return std::nullopt;
    if (AppInfo::excludedApps().contains(bundleID)) return std::nullopt;
    return UserSelectionHelper::shared().calculateCurrentParsedSelection();
}

void trackExecutedShortcut(const platform::services::KeyboardShortcuts::Name& name) {
    const auto frontmost = platform::appkit::Workspace::shared().frontmostApplication();
    std::optional<std::string> appID = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
    Tracker::shared().trackEvent(TrackerEvent::executed_shortcut, TrackerEventContext::lifecycle, false,
                                 TrackerEventType::user, std::move(appID), std::nullopt,
                                 Tracker::Properties{{"shortcut_name", name.rawValue()}});
}

}  // namespace

runtime::Task<void> SettingsController::handleParaphrasingShortcut() {
    if (!shortcutSelection()) co_return;
    // The toolbox reads the selection itself; the shortcut does not wait for it.
    (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
        auto showing = CoreToolsController::shared().showCoreToolsMenu(std::nullopt);
        co_await showing;
    });
    trackExecutedShortcut(ShortcutNames::paraphrasingOpen());
}

runtime::Task<void> SettingsController::handleCorrectionShortcut() {
    const auto selection = shortcutSelection();
    if (!selection) co_return;
    ProposalCardController::shared().toggleCorrectionCardFromShortcut(selection->range.location);
    trackExecutedShortcut(ShortcutNames::correctionOpen());
}

}  // namespace Scribora
