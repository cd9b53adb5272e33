#pragma once

// The popover card shown while checking is paused: until when, and a button
// that resumes checking at once.

#include "Scribora/menu-bar/PauseCheckingViewModel.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct MBCheckingPausedCardView {
    PauseCheckingViewModel& viewModel;

    // Until restart, for the rest of the day, or until the end's time.
    static std::string pauseEndText(std::optional<platform::runtime::WallTime> pausedUntil);
    // Drops the pending automatic end and ends the pause; the focus is not re-sent.
    static void resume(PauseCheckingViewModel& viewModel);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
