#include "Scribora/settings-window/SettingsController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

std::string rawValue(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general: return "general";
    case SettingsTab::account: return "account";
    case SettingsTab::languages: return "languages";
    case SettingsTab::apps: return "apps";
    case SettingsTab::advanced: return "advanced";
    case SettingsTab::about: return "about";
    }
    return {};
}

SettingsController& SettingsController::shared() {
    static SettingsController* const controller = new SettingsController();
    return *controller;
}

SettingsController::SettingsController() : log_(appLogger("SettingsController")) {}

platform::runtime::Task<void> SettingsController::showSettings(SettingsTab tab) {
    requests_.push_back(tab);
    log_.info("%{public}s > Settings are not in this build (tab %{public}s)", "showSettings(tab:)", rawValue(tab));
    co_return;
}

platform::runtime::Task<void> SettingsController::handleParaphrasingShortcut() {
    ++paraphrasingShortcuts_;
    log_.info("%{public}s > the shortcut's action is not in this build", "handleParaphrasingShortcut()");
    co_return;
}

platform::runtime::Task<void> SettingsController::handleCorrectionShortcut() {
    ++correctionShortcuts_;
    log_.info("%{public}s > the shortcut's action is not in this build", "handleCorrectionShortcut()");
    co_return;
}

}  // namespace Scribora
