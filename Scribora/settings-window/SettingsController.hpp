#pragma once

// The settings window's controller. The window is not in this build: a
// request is recorded and logged.

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <string>
#include <vector>

namespace Scribora {

enum class SettingsTab { general, account, languages, apps, advanced, about };
std::string rawValue(SettingsTab tab);

class SettingsController {
public:
    static SettingsController& shared();

    platform::runtime::Task<void> showSettings(SettingsTab tab);
    // The global shortcuts' actions on the focused application's selection.
    platform::runtime::Task<void> handleParaphrasingShortcut();
    platform::runtime::Task<void> handleCorrectionShortcut();
    // The tabs asked for, in order.
    const std::vector<SettingsTab>& requestedTabs() const { return requests_; }
    int paraphrasingShortcuts() const { return paraphrasingShortcuts_; }
    int correctionShortcuts() const { return correctionShortcuts_; }
    void resetForTesting() {
        requests_.clear();
        paraphrasingShortcuts_ = 0;
        correctionShortcuts_ = 0;
    }

private:
    SettingsController();
    platform::foundation::Logger log_;
    std::vector<SettingsTab> requests_;
    int paraphrasingShortcuts_ = 0;
    int correctionShortcuts_ = 0;
};

}  // namespace Scribora
