#pragma once

// The apps tab: the block list, on a model of its own made when the tab
// appears.

#include "platform/ui/View.hpp"

namespace Scribora {

struct EnabledAppsSettingsView {
    static constexpr double kListMinHeight = 400;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
