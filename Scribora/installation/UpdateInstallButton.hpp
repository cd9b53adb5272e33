#pragma once

// The button that downloads and installs the available update, or restarts
// into a downloaded one. Installing is not in this build: a press is noted
// on the button's shared count and logged.

#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/ui-components/ButtonTheme.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct UpdateInstallButton {
    platform::foundation::Logger log;
    ButtonSize size = ButtonSize::standard;
    UpdateController& updateController;
    bool isInProgress = false;

    // Presses since the last reset, over all buttons.
    static int pressCount();
    static void resetForTesting();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
