#pragma once

// One set-up step of the launch window as a card: icon, title and content,
// drawn done, to do now, or later.

#include "Scribora/onboarding/LaunchSetupState.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

struct LaunchSetupStateCard {
    std::string icon;  // an image of the asset catalogue
    std::string title;
    LaunchSetupStepState state;
    std::function<platform::ui::View()> content;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
