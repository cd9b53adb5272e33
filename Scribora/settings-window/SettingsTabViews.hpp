#pragma once

// The contents of the settings window's tabs whose settings are not in this
// build: each shows a placeholder naming itself and logs that the tab is not
// available.

#include "platform/ui/View.hpp"

namespace Scribora {

struct ShortcutsSettingsView {
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct AdvancedSettingsView {
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
