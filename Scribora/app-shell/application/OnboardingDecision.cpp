#include "Scribora/app-shell/application/OnboardingDecision.hpp"

#include <chrono>

namespace Scribora {

OnboardingDecision decideOnboarding(const OnboardingInputs& inputs, platform::runtime::WallTime now) {
    OnboardingDecision decision;
    decision.completesOnboarding = inputs.isTrusted && !inputs.onboardingCompleted;
    const bool completed = inputs.onboardingCompleted || decision.completesOnboarding;
    if (!completed) {
        // A first use in the future counts as recent too.
        decision.opensOnSystemLaunch = inputs.firstUse && *inputs.firstUse - now > -std::chrono::seconds(60);
        decision.window = OnboardingDecision::Window::onboarding;
    } else if (!inputs.dontShowLaunchWindow) {
        decision.window = OnboardingDecision::Window::launchWindow;
    }
    return decision;
}

}  // namespace Scribora
