#pragma once

// The update card's action: a progress indicator while an update is fetched,
// a restart into an update that is already downloaded, or else download and
// install the available one.

#include "Scribora/ui-components/ButtonTheme.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

class UpdateController;

struct UpdateInstallButton {
    platform::foundation::Logger log;
    ButtonSize size = ButtonSize::standard;
    UpdateController& updateController;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
