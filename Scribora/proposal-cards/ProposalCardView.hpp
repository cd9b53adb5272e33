#pragma once

// The root view of the card panel: the card for the active proposal, in the
// panel's corner next to the text, with the shared chrome.

#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

class ProposalCardView {
public:
    explicit ProposalCardView(ProposalCardState& state) : state(state) {}

    ProposalCardState& state;
    platform::ui::View body();
};

}  // namespace Scribora
