#pragma once

// The launch window's two set-up steps side by side, with a progress line of
// one marker per step below them.

#include "Scribora/onboarding/LaunchSetupState.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct LaunchSetupStatusView {
    LaunchSetupState setupState;

    // Granting Accessibility is step 1, writing in a supported application step 2.
    LaunchSetupStepState accessibilityStepState() const;
    LaunchSetupStepState startWritingStepState() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
