#pragma once

// The launch window's model: the set-up state, recomputed on a later pass of
// the main loop whenever the enabled applications change or a window of the
// application becomes key, and the window's one action.

#include "Scribora/onboarding/LaunchSetupState.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"

#include <optional>
#include <vector>

namespace Scribora {

class LaunchWindowController;
class OnboardingController;
class SettingsController;

class LaunchViewModel : public platform::reactive::ObservableObject {
public:
    // The given state, or the computed one when none is given.
    explicit LaunchViewModel(std::optional<LaunchSetupState> setupState = std::nullopt);
    LaunchViewModel(const LaunchViewModel&) = delete;
    LaunchViewModel& operator=(const LaunchViewModel&) = delete;

    // Reads the store and the machine; writes nothing.
    static LaunchSetupState computeSetupState();
    void performSetupAction();

    std::vector<platform::reactive::Cancellable> cancellables;
    OnboardingController& onboardingController;
    SettingsController& settingsController;
    LaunchWindowController& launchWindowController;
    platform::reactive::Published<LaunchSetupState> setupState;

private:
    void observeSetupChanges();
};

}  // namespace Scribora
