/*
 * Runs the work behind the card buttons as coroutines, each waiting for a shared object to finish
 * its part.
 */
#include "Scribora/proposal-cards/CardButtonTasks.hpp"

#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/CorrectionActions.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"

namespace Scribora {

using platform::runtime::Task;

// Taken by value so that both live in the coroutine's frame: `proposal` is read again after
// co_await, when the caller's own may be gone.
Task<void> acceptFromCard(CorrectionProposal proposal, std::string replacement) {
    ProposalCardController::shared().closeCard(false);
    auto applying = CorrectionActions::shared().apply(proposal, replacement);
    co_await applying;
    sendCardInteraction("accepted", "accept_individual_expanded", proposal);
}

Task<void> openEditorAssistantFromCard() {
    auto opening = EditorAssistantController::shared().open(EditorAssistantController::OpenSource::correctionCard);
    co_await opening;
}

}  // namespace Scribora
