#pragma once

// The popover row with a clock that opens the pause menu.

#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct MBPauseCheckingRowView {
    PauseCheckingViewModel& viewModel;
    double height = 20;

    // The menu's choices from the top; none stands for the divider.
    static const std::vector<std::optional<PauseDuration>>& menuEntries();

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
