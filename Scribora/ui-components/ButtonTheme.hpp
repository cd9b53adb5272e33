#pragma once

// The geometry and colour families shared by the system's button styles.

#include "platform/ui/Color.hpp"

namespace Scribora {

enum class ButtonSize { standard, small };

enum class ButtonTheme { brand, text, inversed, highlight, destructive, warning, error };

// The theme's colour, and the colour it takes while hovered.
platform::ui::Color color(ButtonTheme theme);
platform::ui::Color hoverColor(ButtonTheme theme);

}  // namespace Scribora
