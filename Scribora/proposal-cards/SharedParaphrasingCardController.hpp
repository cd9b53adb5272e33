/*
 * Adapts a ParaphrasingController to the interface the card uses by forwarding to it. The
 * published values are handed out by reference, so subscribing or writing through the adapter
 * reaches the controller's own state; only the sentence index and the sentence count are converted
 * to int.
 */
#pragma once

// The paraphrasing card's view of text insertion's paraphrasing controller
// (ParaphrasingController::shared()): its published state and operations, as
// they are. What the card reads when no other controller is installed.

#include "Scribora/focus-tracking/ParaphrasingController.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"

namespace Scribora {

class SharedParaphrasingCardController final : public ParaphrasingCardController {
public:
    explicit SharedParaphrasingCardController(ParaphrasingController& controller) : controller_(controller) {}

    // Returning the controller itself lets an observer of the card's interface hear the
    // controller's own announcements.
    const platform::reactive::ObservableObject& observable() const override { return controller_; }
    platform::reactive::Published<Proposals>& proposals() override { return controller_.proposals; }
    platform::reactive::Published<ParaphrasingMode>& filterByMode() override { return controller_.filterByMode; }
    platform::reactive::Published<std::vector<ParaphrasingMode>>& availableModes() override {
        return controller_.availableModes;
    }
    // The index and the count below are copies taken at the call, so they do not follow later
    // changes.
    std::optional<int> selectedSentenceIndex() const override;
    int sentenceRangesCount() const override { return static_cast<int>(controller_.sentenceRangesCount.get()); }

    platform::runtime::Task<void> initializeModes() override { return controller_.initializeModes(); }
    void promoteMode(const ParaphrasingMode& mode) override { controller_.promoteMode(mode); }
    void navigateToPreviousSentence() override { controller_.navigateToPreviousSentence(); }
    void navigateToNextSentence() override { controller_.navigateToNextSentence(); }
    platform::runtime::Task<void> apply(const ParaphrasingProposal& proposal, SentenceRangeRef sentence) override {
        return controller_.apply(proposal, std::move(sentence));
    }

private:
    // Not owned: the controller must outlive this adapter.
    ParaphrasingController& controller_;
};

}  // namespace Scribora
