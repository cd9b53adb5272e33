#include "Scribora/app-shell/application/ShortcutHandlers.hpp"

#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/settings-window/SettingsController.hpp"

namespace Scribora {

std::function<void()> paraphrasingShortcutHandler() {
    return [] { runMainActorTask([] { return SettingsController::shared().handleParaphrasingShortcut(); }); };
}

std::function<void()> correctionShortcutHandler() {
    return [] { runMainActorTask([] { return SettingsController::shared().handleCorrectionShortcut(); }); };
}

bool registerShortcutHandlers() {
    // WIRE(shortcut-recorder): enable once the global shortcut recorder with key-down handlers lands:
    // KeyboardShortcuts::onKeyDown(kParaphrasingOpenShortcut, paraphrasingShortcutHandler());
    // KeyboardShortcuts::onKeyDown(kCorrectionOpenShortcut, correctionShortcutHandler());
    return false;
}

}  // namespace Scribora
