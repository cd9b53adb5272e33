#pragma once

// The launch window's content: the set-up card (with the account box beside
// it once the set-up is complete) above the start-up checkbox and the button
// that leads to the missing step.

#include "Scribora/settings-store/AppSetting.hpp"
#include "platform/ui/View.hpp"

#include <memory>
#include <string>

namespace Scribora {

class LaunchViewModel;

struct LaunchView {
    static constexpr double kWidth = 640;

    AppSetting<bool> hideLaunchWindow;
    std::shared_ptr<LaunchViewModel> viewModel;

    // The status text as shown: Markdown, or its plain characters without asterisks.
    static platform::ui::View statusText(const std::string& text);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
