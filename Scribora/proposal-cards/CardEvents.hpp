#pragma once

// The analytics of the cards: the card event of a correction or
// recommendation, and the focused application it is sent for.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "Scribora/tracking/Tracker.hpp"

#include <optional>
#include <string>

namespace Scribora {

// The focused application's bundle identifier; none while nothing has focus.
std::optional<std::string> focusedAppBundleID();

// The seven properties of `card_interaction`: the proposal's language and
// category are absent without an engine error, the editor without a focus id.
Tracker::Properties cardInteractionProperties(const std::string& action, const std::string& actionSource,
                                              const CorrectionProposal& proposal);

// Sends `card_interaction` in `suggestion_card` for the focused application.
void sendCardInteraction(const std::string& action, const std::string& actionSource,
                         const CorrectionProposal& proposal);

}  // namespace Scribora
