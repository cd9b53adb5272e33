#include "Scribora/onboarding/LaunchSetupState.hpp"

namespace Scribora {

const char* rawValue(LaunchSetupState state) {
    switch (state) {
    case LaunchSetupState::appSelectionPending: return "appSelectionPending";
    case LaunchSetupState::axPermissionsPending: return "axPermissionsPending";
    case LaunchSetupState::complete: return "complete";
    }
    return "complete";
}

const char* rawValue(LaunchSetupStepState state) {
    switch (state) {
    case LaunchSetupStepState::completed: return "completed";
    case LaunchSetupStepState::active: return "active";
    case LaunchSetupStepState::future: return "future";
    }
    return "future";
}

}  // namespace Scribora
