#pragma once

// Environment keys of the built-in control styles.

#include "platform/ui/View.hpp"

namespace platform::ui {

const EnvironmentKey<ButtonStyle>& buttonStyleKey();
const EnvironmentKey<ToggleStyle>& toggleStyleKey();
const EnvironmentKey<ProgressViewStyle>& progressViewStyleKey();
const EnvironmentKey<MenuStyle>& menuStyleKey();
const EnvironmentKey<Visibility>& menuIndicatorKey();

}  // namespace platform::ui
