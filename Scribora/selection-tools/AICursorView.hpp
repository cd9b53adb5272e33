#pragma once

// The AI cursor over other applications' editors, one per overlay screen.

#include "platform/ui/View.hpp"

namespace Scribora {

class AICursor;

// Shown on every overlay screen; `cursor` is the state it observes.
platform::ui::View AICursorView(AICursor& cursor);

}  // namespace Scribora
