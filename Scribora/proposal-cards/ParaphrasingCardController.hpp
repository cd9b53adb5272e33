#pragma once

// What the paraphrasing card reads and asks of the paraphrasing controller:
// its published paraphrases, mode filter, offered modes and sentence
// position, and the operations behind the card's buttons. Text insertion's
// paraphrasing controller (ParaphrasingController::shared(), its apply(_:in:)
// included) stands behind it unless another one is installed, as tests do.

#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/settings-store/ResourceState.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace Scribora {

class ParaphrasingCardController {
public:
    using Proposals = ResourceState<std::vector<ParaphrasingProposal>>;

    virtual ~ParaphrasingCardController() = default;

    // The installed controller, else text insertion's.
    static ParaphrasingCardController& shared();
    // Installs the process's controller; nullptr restores text insertion's.
    static void install(std::shared_ptr<ParaphrasingCardController> controller);

    // Announces every change of the state below; views observe it.
    virtual const platform::reactive::ObservableObject& observable() const = 0;
    virtual platform::reactive::Published<Proposals>& proposals() = 0;
    virtual platform::reactive::Published<ParaphrasingMode>& filterByMode() = 0;
    virtual platform::reactive::Published<std::vector<ParaphrasingMode>>& availableModes() = 0;
    virtual std::optional<int> selectedSentenceIndex() const = 0;
    virtual int sentenceRangesCount() const = 0;

    // Recomputes the modes offered for the text's language and the filter.
    virtual platform::runtime::Task<void> initializeModes() = 0;
    // Moves a mode from the overflow into the third place of `availableModes`.
    virtual void promoteMode(const ParaphrasingMode& mode) = 0;
    virtual void navigateToPreviousSentence() = 0;
    virtual void navigateToNextSentence() = 0;
    // Writes the paraphrase in place of the sentence.
    virtual platform::runtime::Task<void> apply(const ParaphrasingProposal& proposal, SentenceRangeRef sentence) = 0;
};

// A controller that keeps the published state itself; its operations only
// log. Tests script the card with it.
class StandInParaphrasingController : public ParaphrasingCardController,
                                      public platform::reactive::ObservableObject {
public:
    StandInParaphrasingController();

    const platform::reactive::ObservableObject& observable() const override { return *this; }
    platform::reactive::Published<Proposals>& proposals() override { return proposals_; }
    platform::reactive::Published<ParaphrasingMode>& filterByMode() override { return filterByMode_; }
    platform::reactive::Published<std::vector<ParaphrasingMode>>& availableModes() override { return availableModes_; }
    std::optional<int> selectedSentenceIndex() const override { return selectedSentenceIndex_; }
    int sentenceRangesCount() const override { return sentenceRangesCount_; }

    platform::runtime::Task<void> initializeModes() override;
    void promoteMode(const ParaphrasingMode& mode) override;
    void navigateToPreviousSentence() override;
    void navigateToNextSentence() override;
    platform::runtime::Task<void> apply(const ParaphrasingProposal& proposal, SentenceRangeRef sentence) override;

protected:
    platform::reactive::Published<Proposals> proposals_{*this, Proposals::empty()};
    platform::reactive::Published<ParaphrasingMode> filterByMode_;
    platform::reactive::Published<std::vector<ParaphrasingMode>> availableModes_{*this, {}};
    std::optional<int> selectedSentenceIndex_;
    int sentenceRangesCount_ = 0;
};

}  // namespace Scribora
