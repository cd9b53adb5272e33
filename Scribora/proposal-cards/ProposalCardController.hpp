#pragma once

// The controller of the one card panel: it follows the card state's active
// proposal, places the panel next to the text or the floating widget, opens
// the correction card for an underline or the shortcut, closes the card on
// the events that end it and sends the card's analytics. Main thread only.

#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/proposal-cards/ProposalCardWindow.hpp"
#include "Scribora/ui-components/WindowActionDelegate.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Scribora {

class AXMonitor;
class ProposalCardView;

class ProposalCardController final : public WindowActionDelegate {
public:
    using ActiveProposal = ProposalCardState::ActiveProposal;
    using TextRect = ProposalCardWindow::TextRect;

    // Created on first use, with the panel and its content, and kept until the
    // process ends.
    static ProposalCardController& shared();
    ProposalCardController(const ProposalCardController&) = delete;
    ProposalCardController& operator=(const ProposalCardController&) = delete;

    ProposalCardState& cardState;
    // The card panel; the selection tools order it front after placing it.
    ProposalCardWindow window;

    // Opens (or refreshes) the correction card under or over its text and
    // sends the opened event, every time it is called.
    void showCorrectionCard(const CorrectionProposal& proposal);
    // Opens the mail smart reply beside the floating widget.
    void showMailSmartReplyCard();
    // The correction shortcut: closes an open correction card, else opens the
    // card of the correction nearest to `selectionLocation`.
    void toggleCorrectionCardFromShortcut(std::int64_t selectionLocation);
    // `byCloseButton` only for the smart reply's own close button.
    void closeCard(bool byCloseButton);
    // Places the panel next to the rectangles (top-down) and publishes
    // `alignTop`; does not order it front.
    void updateCardPosition(const std::vector<TextRect>& rects, bool wide);

    // A mouse-down in the panel closes the menu bar's open popover.
    void onClick() override;

    // The running attempt to close Word's own spelling pop-up, if any.
    const std::optional<platform::runtime::Task<void>>& wordPopupTask() const { return wordPopupTask_; }

private:
    ProposalCardController();
    void activeProposalDidChange(const ActiveProposal& proposal);
    void closeWordPopupsIfNeeded(const CorrectionProposal& proposal);

    platform::foundation::Logger log_;
    AXMonitor& axMonitor_;
    std::shared_ptr<ProposalCardView> content_;
    std::optional<platform::runtime::Task<void>> wordPopupTask_;
    std::optional<platform::runtime::Task<void>> shortcutTask_;
    std::vector<platform::reactive::Cancellable> storage_;
};

}  // namespace Scribora
