#pragma once

// Fetches the paraphrases of the sentence the paraphrasing card shows and
// publishes them in the paraphrasing controller's `proposals`: `loading`
// while a mode is asked, then `loaded` with every paraphrase received for the
// sentence so far. A mode answered for a sentence (known by its text) is not
// asked again, nor is one whose answer is on its way (the card shows loading
// until it comes); a mode that is premium-only for the language is not asked
// without premium; an answer for a sentence no longer shown is dropped. A
// language without paraphrasing is kept, so that the card can say so.
// Main thread only.

#include "Scribora/account/ObservableAccountStatus.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/settings-store/SupportedLanguageVariant.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class ParaphraseLoader {
public:
    // Asks the engine for the paraphrases of a text in a mode.
    using Request = std::function<platform::runtime::Task<std::vector<ParaphrasingProposal>>(
        const std::u16string& text, SupportedLanguageVariant language, const ParaphrasingMode& mode,
        platform::foundation::Uuid submissionId)>;

    static ParaphraseLoader& shared();
    ParaphraseLoader();
    ParaphraseLoader(const ParaphraseLoader&) = delete;
    ParaphraseLoader& operator=(const ParaphraseLoader&) = delete;

    // The checking pipeline's getParaphrasingProposal (Checker::shared()) for
    // the focused application; tests script it. Unset, every request fails.
    Request getParaphrasingProposal;

    // Follows the card state's active proposal and the controller's filter.
    void start(ProposalCardState& cardState, ParaphrasingCardController& controller,
               ObservableAccountStatus& account);
    void stop();

    // The language, as text, of a sentence whose language has no paraphrasing.
    std::optional<std::string> unsupportedLanguage(const SentenceRange& sentence) const;

private:
    struct SentenceCache {
        std::u16string text;
        std::optional<std::string> unsupportedLanguage;
        std::optional<SupportedLanguageVariant> language;
        std::vector<std::string> answeredModes;
        // Asked, and the answer is still on its way.
        std::vector<std::string> pendingModes;
        std::vector<ParaphrasingProposal> proposals;
    };

    void activeProposalDidChange(const ProposalCardState::ActiveProposal& proposal);
    void filterDidChange(const ParaphrasingMode& mode);
    platform::runtime::Task<void> load(SentenceRangeRef sentence, ParaphrasingMode filter);
    bool isShown(const SentenceRange& sentence) const;
    // Loading while the mode shown is on its way, else what came so far.
    void publish(const SentenceCache& cache, const ParaphrasingMode& shownMode);

    platform::foundation::Logger log_;
    ProposalCardState* cardState_ = nullptr;
    ParaphrasingCardController* controller_ = nullptr;
    ObservableAccountStatus* account_ = nullptr;
    SentenceRangeRef shown_;
    // By sentence text.
    std::map<std::u16string, SentenceCache> cache_;
    std::optional<SentenceRange::NSRange> unsupportedRange_;
    std::optional<std::string> unsupportedLanguageOfRange_;
    std::vector<platform::reactive::Cancellable> subscriptions_;
};

}  // namespace Scribora
