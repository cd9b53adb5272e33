#pragma once

// The root view of the card panel: the card for the active proposal, in the
// panel's corner next to the text, with the shared chrome, and the hover that
// keeps the card open.

#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

class ProposalCardView {
public:
    explicit ProposalCardView(ProposalCardState& state);

    ProposalCardState& state;
    platform::ui::View body();

private:
    platform::ui::View card(const ProposalCardState::ActiveProposal& active);

    platform::reactive::Cancellable publications_;
};

}  // namespace Scribora
