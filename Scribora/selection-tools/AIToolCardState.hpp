#pragma once

// The state of the AI tool card of the selection-tools menu. The selection
// tools are not in this build: the state holds nothing yet.

#include "platform/reactive/Published.hpp"

namespace Scribora {

class AIToolCardState : public platform::reactive::ObservableObject {};

}  // namespace Scribora
