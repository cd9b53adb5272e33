#pragma once

// The AI cursor's expanded form: a call-to-action pill that opens the
// selection tools.

#include "platform/ui/View.hpp"

namespace Scribora {

class AICursor;

// The pill itself; it has no action of its own.
platform::ui::View UseAIButtonView();
// The pill with the click and hover of `state`'s active provider.
platform::ui::View UseAICursorContentView(AICursor& state);

}  // namespace Scribora
