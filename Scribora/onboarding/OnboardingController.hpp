#pragma once

// The onboarding flow's controller. Onboarding is not in this build: a
// request is recorded and logged.

#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"

#include <string>
#include <vector>

namespace Scribora {

enum class SetupStep { welcome, accessibility_1, accessibility_2, accessibility_3, done };
std::string rawValue(SetupStep step);

class OnboardingController : public platform::reactive::ObservableObject {
public:
    static OnboardingController& shared();

    void showOnboarding(SetupStep step);
    const std::vector<SetupStep>& requestedSteps() const { return requests_; }
    void resetForTesting() { requests_.clear(); }

private:
    OnboardingController();
    platform::foundation::Logger log_;
    std::vector<SetupStep> requests_;
};

}  // namespace Scribora
