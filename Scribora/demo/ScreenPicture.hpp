#pragma once

// A picture of the whole primary screen as the user would see it: the other
// applications' windows with their text, the menu bar, and over them this
// application's windows at their screen places (the overlay's underlines and
// highlights, the card, the status item, the popover and the floating widget
// once it exists).

#include "platform/desktop/Desktop.hpp"
#include "platform/ui/Render.hpp"

namespace Scribora {

platform::ui::Bitmap drawScreen(const platform::desktop::Desktop& desktop, double scale = 1);

}  // namespace Scribora
