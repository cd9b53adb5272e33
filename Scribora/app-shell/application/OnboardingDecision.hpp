#pragma once

// Which window the start-up opens: onboarding until it is completed (a
// process already trusted for accessibility counts as completed), else the
// launch window unless the user turned it off.

#include "platform/runtime/Clock.hpp"

#include <optional>

namespace Scribora {

struct OnboardingInputs {
    bool isTrusted = false;
    bool onboardingCompleted = false;
    std::optional<platform::runtime::WallTime> firstUse;
    bool dontShowLaunchWindow = false;
};

struct OnboardingDecision {
    enum class Window { onboarding, launchWindow, none };
    // onboardingCompleted is to be stored as true.
    bool completesOnboarding = false;
    // openOnSystemLaunch is to be switched on: the first use is under a minute old.
    bool opensOnSystemLaunch = false;
    Window window = Window::none;
    bool operator==(const OnboardingDecision&) const = default;
};

OnboardingDecision decideOnboarding(const OnboardingInputs& inputs, platform::runtime::WallTime now);

}  // namespace Scribora
