#pragma once

// Paraphrasing one sentence of the focused text at a time: which sentence of
// the checker's sentence ranges is selected, stepping to the previous or next
// one with the proposal card following, the paraphrasing modes offered for
// the text's language and the one the user filters by (both remembered in the
// settings), and writing a chosen paraphrase in place of its sentence, after
// which the text is checked again and the next sentence selected. The
// paraphrasing card's views observe it and call it; it has no view of its
// own. Main thread only.

#include "ContentParser/TextPartType.hpp"
#include "Scribora/proposal-cards/ParaphrasingMode.hpp"
#include "Scribora/proposal-cards/ParaphrasingProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/settings-store/ResourceState.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/runtime/TaskSet.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Scribora {

class AXMonitor;
class Checker;
class CorrectionHelper;
class LanguageDetector;
class ProposalCardState;

class ParaphrasingController : public platform::reactive::ObservableObject,
                               public virtual platform::appkit::WeakReferenceable {
public:
    using Index = std::int64_t;
    using LastUsedPositions = std::unordered_map<ParaphrasingMode, Index>;
    // Writes `newText` over the parsed range whose text is `replacedText`;
    // none on success, else the failure's description.
    using ReplaceParsedRange = std::function<platform::runtime::Task<std::optional<std::string>>(
        std::u16string newText, std::u16string replacedText, ContentParser::NSRange parsedRange)>;
    // Checks the focused text again and runs the completion when that check
    // has ended (also when it was cancelled); it need not run when no check starts.
    using CheckText = std::function<void(std::optional<std::string> activeAppID, bool sendToServer,
                                         std::function<void()> completion)>;

    static constexpr int listLimit = 3;
    // Modes shown as direct choices; a mode picked beyond them is moved to the last of them.
    static constexpr int maxVisibleModesCount = 3;

    // Created on first use and kept until the process ends.
    static ParaphrasingController& shared();
    // Follows the checker's sentences and its own filter, and starts a task
    // that initialises the modes.
    ParaphrasingController(Checker& checker, AXMonitor& axMonitor, LanguageDetector& languageDetector,
                           ProposalCardState& cardState, CorrectionHelper& correctionHelper);
    ~ParaphrasingController() override;
    ParaphrasingController(const ParaphrasingController&) = delete;
    ParaphrasingController& operator=(const ParaphrasingController&) = delete;

    // ---- published state ------------------------------------------------------------
    // The paraphrases of the selected sentence, held for the card; nothing here writes it.
    platform::reactive::Published<ResourceState<std::vector<ParaphrasingProposal>>> proposals{
        *this, ResourceState<std::vector<ParaphrasingProposal>>::empty()};
    platform::reactive::Published<ParaphrasingMode> filterByMode{*this, generalMode()};
    // In display order; empty when the text's language has no paraphrasing.
    platform::reactive::Published<std::vector<ParaphrasingMode>> availableModes{*this, {generalMode()}};
    platform::reactive::Published<Index> sentenceRangesCount{*this, 0};
    // Setting it directly does not move the card: navigateTo(index:) does.
    platform::reactive::Published<std::optional<Index>> selectedSentenceIndex{*this, std::nullopt};

    // ---- the pipeline's entry points --------------------------------------------------
    // How a paraphrase is written: the correction helper's parsed-range apply
    // by default, so that it waits its turn behind any other write.
    ReplaceParsedRange replaceParsedRange;
    // The re-check after a paraphrase was written: CheckerTasks' checkText in
    // the shared controller; while unset, no re-check runs.
    CheckText checkText;

    // ---- sentences --------------------------------------------------------------------
    // The checker's sentence at `index`; none, with an error line, for no
    // index or one out of bounds.
    SentenceRangeRef sentenceRange(std::optional<Index> index) const;
    // Selects the sentence and shows it on the card, when it exists.
    void navigateTo(std::optional<Index> index);
    void navigateToPreviousSentence();
    void navigateToNextSentence();
    // After `currentSentence` was paraphrased and re-checked: the first
    // sentence that starts after it, when that comes before the next index.
    void navigateToNextSentenceAfterApplying(const SentenceRangeRef& currentSentence);

    // Writes the paraphrase over the sentence in the focused application,
    // then hands the re-check a completion that moves on to the next sentence.
    platform::runtime::Task<void> apply(ParaphrasingProposal proposal, SentenceRangeRef sentence);

    // ---- modes -------------------------------------------------------------------------
    // The modes for the detected language, in last-use order, and the last
    // chosen filter restored.
    platform::runtime::Task<void> initializeModes();
    // Keeps a newly chosen mode among the first three of availableModes and
    // remembers the order.
    void promoteMode(const ParaphrasingMode& mode);
    // Stable: used modes by their position first, the others in their fixed order.
    static void sortModesByLastUse(std::vector<ParaphrasingMode>& modes, const LastUsedPositions& lastUsedPositions);

    // "general", offered in every language.
    static ParaphrasingMode generalMode();

private:
    using WeakSelf = platform::appkit::WeakRef<ParaphrasingController>;

    void selectSentence(std::optional<Index> index);
    void filterWillChange(const ParaphrasingMode& newMode);
    static platform::runtime::Task<void> applyProposal(WeakSelf self, ParaphrasingProposal proposal,
                                                       SentenceRangeRef sentence);
    static platform::runtime::Task<void> moveOnAfterRecheck(WeakSelf self);

    platform::foundation::Logger log_;
    Checker& checker_;
    AXMonitor& axMonitor_;
    LanguageDetector& languageDetector_;
    ProposalCardState& cardState_;
    platform::reactive::CancellableSet subscriptionStorage_;
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora
