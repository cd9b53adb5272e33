#pragma once

// The onboarding window's root: the header picture above the active step.
// It alone changes the step, and decides per step what is sent and stored
// and when the window closes.

#include "Scribora/onboarding/SetupStep.hpp"
#include "platform/ui/View.hpp"

#include <memory>
#include <string>

namespace platform::appkit {
class Window;
}

namespace Scribora {

class OnboardingController;

// The title block at the top of every step.
struct OnboardingHeader {
    std::string headline;
    std::string description;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

// The onboarding window's page: the header picture above a step's view.
platform::ui::View onboardingPage(platform::ui::View stepView);

struct OnboardingView {
    static constexpr double kWidth = 480;
    static constexpr double kHeaderHeight = 100;

    OnboardingController& onboardingController;
    std::weak_ptr<platform::appkit::Window> window;
    SetupStep startStep;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
