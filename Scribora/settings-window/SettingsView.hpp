#pragma once

// The settings window's root: the selected tab's content, 650 points wide,
// as tall as the content.

#include "platform/ui/View.hpp"

namespace Scribora {

class SettingsViewModel;

struct SettingsView {
    static constexpr double kWidth = 650;
    static constexpr double kContentWidth = 480;

    SettingsViewModel& viewModel;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
