#include "Scribora/app-shell/application/ShortcutHandlers.hpp"

#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-window/ShortcutNames.hpp"

namespace Scribora {

std::function<void()> paraphrasingShortcutHandler() {
    return [] { runMainActorTask([] { return SettingsController::shared().handleParaphrasingShortcut(); }); };
}

std::function<void()> correctionShortcutHandler() {
    return [] { runMainActorTask([] { return SettingsController::shared().handleCorrectionShortcut(); }); };
}

bool registerShortcutHandlers() {
    using platform::services::KeyboardShortcuts;
    KeyboardShortcuts::onKeyDown(ShortcutNames::paraphrasingOpen(), paraphrasingShortcutHandler());
    KeyboardShortcuts::onKeyDown(ShortcutNames::correctionOpen(), correctionShortcutHandler());
    return true;
}

}  // namespace Scribora
