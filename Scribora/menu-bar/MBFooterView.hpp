#pragma once

// The popover's last line, "Made with" a heart "by" the product. Five quick
// clicks on the heart switch the debug mode.

#include "platform/ui/View.hpp"

namespace Scribora {

struct MBFooterView {
    // The stored `debugMode` setting.
    platform::ui::Binding<bool> isInDebugMode;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
