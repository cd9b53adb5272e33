#pragma once

// What the buttons of the correction and premium recommendation cards start.

#include "platform/runtime/Task.hpp"

#include <string>

namespace Scribora {

struct CorrectionProposal;

// Closes the card, writes `replacement` over the proposal's text and reports the acceptance.
platform::runtime::Task<void> acceptFromCard(CorrectionProposal proposal, std::string replacement);

// Opens the editor assistant, as the card's "more" button does.
platform::runtime::Task<void> openEditorAssistantFromCard();

}  // namespace Scribora
