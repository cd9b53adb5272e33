#include "Scribora/onboarding/OnboardingController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

std::string rawValue(SetupStep step) {
    switch (step) {
    case SetupStep::welcome: return "welcome";
    case SetupStep::accessibility_1: return "accessibility_1";
    case SetupStep::accessibility_2: return "accessibility_2";
    case SetupStep::accessibility_3: return "accessibility_3";
    case SetupStep::done: return "done";
    }
    return {};
}

OnboardingController& OnboardingController::shared() {
    static OnboardingController* const controller = new OnboardingController();
    return *controller;
}

OnboardingController::OnboardingController() : log_(appLogger("OnboardingController")) {}

void OnboardingController::showOnboarding(SetupStep step) {
    requests_.push_back(step);
    log_.info("%{public}s > Onboarding is not in this build (step %{public}s)", "showOnboarding(step:)", rawValue(step));
}

}  // namespace Scribora
