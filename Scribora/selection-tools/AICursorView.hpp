#pragma once

// The AI cursor over other applications' editors: one copy per overlay
// screen, each placing it at the end of the selection in its own screen's
// coordinates (the copies on other screens draw it outside their windows).

#include "platform/ui/View.hpp"

namespace Scribora {

class AICursor;

// Reads its screen from the overlay's environment and follows `state`.
platform::ui::View AICursorView(AICursor& state);

// The resting form: a caret line over the last character's right edge with a
// circle of `radius` diameter hanging below it. The head takes the mouse in
// the overlay only while `isInteractive`.
platform::ui::View CompactCursorView(double lineHeight, double radius, double strokeWidth, bool isInteractive);

}  // namespace Scribora
