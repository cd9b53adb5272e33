#pragma once

// What the launch window says about the set-up, and how it draws one step.

namespace Scribora {

enum class LaunchSetupState {
    // Trusted for Accessibility, but no enabled application is installed here.
    appSelectionPending,
    // Not trusted for Accessibility.
    axPermissionsPending,
    // Trusted, and at least one enabled application is installed here.
    complete,
};

enum class LaunchSetupStepState { completed, active, future };

const char* rawValue(LaunchSetupState state);
const char* rawValue(LaunchSetupStepState state);

}  // namespace Scribora
