#pragma once

// The root view of the card panel: the card for the active proposal, in the
// panel's corner next to the text, with the shared chrome, and the hover that
// keeps the card open.

#include "Scribora/proposal-cards/ParaphrasingCardState.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/View.hpp"

#include <memory>

namespace Scribora {

class CoreToolsMenu;

class ProposalCardView {
public:
    explicit ProposalCardView(ProposalCardState& state);
    ~ProposalCardView();

    ProposalCardState& state;
    platform::ui::View body();

private:
    platform::ui::View card(const ProposalCardState::ActiveProposal& active);

    // The paraphrasing card's state lives across re-evaluations of the body
    // (every observed object's announcement brings one) and is made anew
    // only when the card state publishes: a new state initialises the modes,
    // which announces again.
    std::shared_ptr<ParaphrasingCardState> paraphrasingState_;
    bool paraphrasingStateIsStale_ = true;
    // The toolbox with its chosen card, kept while the proposal stays a core-tools menu.
    std::shared_ptr<CoreToolsMenu> coreToolsMenu_;
    platform::reactive::Cancellable publications_;
};

}  // namespace Scribora
