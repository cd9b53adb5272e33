/*
 * Drives the paraphrasing card: which sentence is selected, which modes are offered, and how a
 * chosen paraphrase reaches the text. Applying one writes it over the sentence's range, starts a
 * re-check and, when that completes, moves the selection on to the following sentence. The modes
 * are filtered by the detected language and ordered by last use, and changing the current mode
 * stores it, may reorder the list and is tracked. Callbacks and background work hold a weak
 * reference and look the controller up again after waiting.
 */
#include "Scribora/focus-tracking/ParaphrasingController.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/proposal-cards/LastUsedParaphrasingModes.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace Scribora {

namespace runtime = platform::runtime;
using platform::foundation::toUtf16;

namespace {

constexpr const char* kReportFile = "Scribora/ParaphrasingController";

std::optional<std::string> focusedBundleID(const AXMonitor& axMonitor) {
    const auto& focus = axMonitor.focus.get();
    if (!focus) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

}  // namespace

// Created on first use and not deleted. The re-check is attached here and not in the constructor,
// which is why `applyProposal` tests `checkText` before calling it.
ParaphrasingController& ParaphrasingController::shared() {
    static auto* const controller = [] {
        auto* made = new ParaphrasingController(Checker::shared(), AXMonitor::shared(), LanguageDetector::shared(),
                                                ProposalCardState::shared(), CorrectionHelper::shared());
        // The check runs on without a handle; its completion moves on.
        made->checkText = [](std::optional<std::string> activeAppID, bool sendToServer,
                             std::function<void()> completion) {
            (void)CheckerTasks::shared().checkText(std::move(activeAppID), sendToServer, std::move(completion));
        };
        return made;
    }();
    return *controller;
}

// The fallback of `initializeModes` when no mode is offered; it claims every language, so it fits
// whatever was detected.
ParaphrasingMode ParaphrasingController::generalMode() {
    return ParaphrasingMode{"general", ParaphrasingMode::SupportedLanguages::everyLanguage()};
}

ParaphrasingController::ParaphrasingController(Checker& checker, AXMonitor& axMonitor,
                                               LanguageDetector& languageDetector, ProposalCardState& cardState,
                                               CorrectionHelper& correctionHelper)
    : log_(appLogger("ParaphrasingController")), checker_(checker), axMonitor_(axMonitor),
      languageDetector_(languageDetector), cardState_(cardState) {
    // The subscriptions and the task below capture this instead of `this`, so a callback that
    // arrives after destruction finds null and does nothing.
    WeakSelf self(this);
    // Turns the helper's result into an optional message: no value means success, a string
    // describes the failure. The helper is captured by reference and must outlive this function.
    replaceParsedRange = [&correctionHelper](std::u16string newText, std::u16string replacedText,
                                             ContentParser::NSRange range) -> runtime::Task<std::optional<std::string>> {
        auto applying = correctionHelper.apply(std::move(newText), std::move(replacedText), range);
        const CorrectionResult result = co_await applying;
        if (result.isSuccess()) co_return std::nullopt;
        co_return result.error()->description();
    };
    checker_.sentenceRanges
        .sink([self](const std::vector<SentenceRangeRef>& ranges) {
            if (auto* controller = self.get()) controller->sentenceRangesCount = static_cast<Index>(ranges.size());
        })
        .store(subscriptionStorage_);
    // Delivered before the new mode is stored: the old one is still readable.
    filterByMode.publisher()
        .sink([self](const ParaphrasingMode& mode) {
            if (auto* controller = self.get()) controller->filterWillChange(mode);
        })
        .store(subscriptionStorage_);
    // Loading the modes runs as a task because a constructor cannot await; until it has run,
    // `availableModes` holds its initial value.
    tasks_.add(runtime::spawn(runtime::Executor::main(), [self]() -> runtime::Task<void> {
        if (auto* controller = self.get()) {
            auto initializing = controller->initializeModes();
            co_await initializing;
        }
    }));
}

ParaphrasingController::~ParaphrasingController() = default;

// ---- sentences ----------------------------------------------------------------------

SentenceRangeRef ParaphrasingController::sentenceRange(std::optional<Index> index) const {
    constexpr const char* method = "sentenceRange(at:)";
    if (!index) {
        log_.error("❌ %s > index is nil", method);
        return nullptr;
    }
    const auto& ranges = checker_.sentenceRanges.get();
    const auto count = static_cast<Index>(ranges.size());
    // The sign is tested before the cast, since -1 as an unsigned index would become huge. With
    // three sentences, 0 to 2 are accepted, while 3 is logged as outside 0...2 and gives null.
    if (*index >= 0 && *index < count) return ranges[static_cast<std::size_t>(*index)];
    log_.error("❌ %s > index %ld is out of bounds 0...%ld", method, *index, count - 1);
    return nullptr;
}

// Stores the index even when no sentence stands at it; in that case, as with no index, the active
// card is cleared. Callers that must keep the current selection on a bad index go through
// `navigateTo`.
void ParaphrasingController::selectSentence(std::optional<Index> index) {
    selectedSentenceIndex = index;
    const auto& selected = selectedSentenceIndex.get();
    if (selected) {
        if (const auto sentence = sentenceRange(selected)) {
            cardState_.setActiveParaphrasing(sentence);
            return;
        }
    }
    // Assigns only when something is active, so an already empty card is not set again.
    if (!cardState_.activeProposal->isNone()) cardState_.activeProposal = ProposalCardState::ActiveProposal::none();
}

void ParaphrasingController::navigateTo(std::optional<Index> index) {
    // Checked before anything changes: stepping back from index 0 asks for -1 and stepping on from
    // the last sentence asks for one past the end, and both leave the selection where it was. A
    // non-null result also proves that `index` has a value, which the log line below dereferences.
    if (!sentenceRange(index)) return;
    selectSentence(index);
    log_.info("%s > selected text at index %ld", "navigateTo(index:)", *index);
}

void ParaphrasingController::navigateToPreviousSentence() {
    const auto index = selectedSentenceIndex.get();
    if (!index) {
        log_.error("❌ %s > index is nil", "navigateToPreviousSentence()");
        return;
    }
    navigateTo(*index - 1);
}

void ParaphrasingController::navigateToNextSentence() {
    const auto index = selectedSentenceIndex.get();
    if (!index) {
        log_.error("❌ %s > index is nil", "navigateToNextSentence()");
        return;
    }
    navigateTo(*index + 1);
}

// Starts from the next index and can only lower it, to the position of the first sentence that
// begins after `currentSentence`. With index 4 selected, a current sentence at 30 and sentences
// starting at 0, 30, 60 and 95, the search stops at position 2, which replaces 5.
void ParaphrasingController::navigateToNextSentenceAfterApplying(const SentenceRangeRef& currentSentence) {
    constexpr const char* method = "navigateToNextSentenceAfterApplying(currentSentence:)";
    const auto index = selectedSentenceIndex.get();
    if (!index) {
        log_.error("❌ %s > index is nil", method);
        return;
    }
    Index next = *index + 1;
    // A paraphrase can split or merge sentences: the next index may now be
    // past the sentence that follows the applied one.
    const auto& ranges = checker_.sentenceRanges.get();
    // The first hit is the nearest following sentence as long as the ranges are in text order.
    // When nothing follows, the plain next index stands and `navigateTo` refuses it if it is out
    // of range.
    const auto following = std::find_if(ranges.begin(), ranges.end(), [&](const SentenceRangeRef& range) {
        return range->range.location > currentSentence->range.location;
    });
    if (following != ranges.end()) {
        const auto position = static_cast<Index>(following - ranges.begin());
        if (position < next) {
            log_.info("%s > next index %ld >>> %ld", method, *index, position);
            next = position;
        }
    }
    navigateTo(next);
}

// ---- applying a paraphrase -------------------------------------------------------------

runtime::Task<void> ParaphrasingController::apply(ParaphrasingProposal proposal, SentenceRangeRef sentence) {
    // Hands over a weak reference, so a running task does not depend on the controller staying
    // alive; proposal and sentence are passed by value for the same reason.
    return applyProposal(WeakSelf(this), std::move(proposal), std::move(sentence));
}

runtime::Task<void> ParaphrasingController::applyProposal(WeakSelf self, ParaphrasingProposal proposal,
                                                          SentenceRangeRef sentence) {
    // The controller is looked up after the hop, so the lookup and everything that follows it run
    // on the main executor.
    co_await runtime::hopTo(runtime::Executor::main());
    auto* controller = self.get();
    if (!controller || !sentence) co_return;
    const auto bundleID = focusedBundleID(controller->axMonitor_);
    if (!bundleID) co_return;

    // The old text goes along with the range, so the helper is told what it is meant to replace
    // there as well as where.
    auto writing = controller->replaceParsedRange(toUtf16(proposal.proposal), toUtf16(proposal.text), sentence->range);
    const std::optional<std::string> failure = co_await writing;
    // The controller may have been destroyed during the write, so the earlier pointer must not be
    // used again.
    controller = self.get();
    if (!controller) co_return;
    if (failure) {
        controller->log_.error("❌ Failed to apply paraphrasing proposal:\n - Proposal: %s\n - Range: %{public}s\n - %{public}@",
                               proposal.proposal, sentence->description(), *failure);
        // A failed write ends here: no re-check starts, and the selection stays on the sentence so
        // that the user can try again.
        co_return;
    }
    // The re-check is not awaited: its completion moves on when it ends.
    if (controller->checkText) {
        // The completion spawns a task on the main executor instead of touching the controller
        // directly, so it does not matter where the check calls it from. The application is the
        // one focused before the write, even if the focus has moved since.
        controller->checkText(bundleID, true, [self] {
            (void)runtime::spawn(runtime::Executor::main(), [self] { return moveOnAfterRecheck(self); });
        });
    }
}

runtime::Task<void> ParaphrasingController::moveOnAfterRecheck(WeakSelf self) {
    auto* controller = self.get();
    if (!controller) co_return;
    // The selected index now looks into the re-checked text's sentences.
    if (const auto sentence = controller->sentenceRange(controller->selectedSentenceIndex.get())) {
        controller->navigateToNextSentenceAfterApplying(sentence);
    }
}

// ---- modes ---------------------------------------------------------------------------------

runtime::Task<void> ParaphrasingController::initializeModes() {
    co_await runtime::hopTo(runtime::Executor::main());
    const auto detected = languageDetector_.sourceLanguage.get();
    const SupportedLanguageVariant* variant = detected.supportedVariant();
    const auto language = variant ? ParaphrasingMode::paraphrasingLanguage(*variant) : std::nullopt;
    if (!language) {
        reportAndLogErrorEvent("ParaphrasingLanguageNotSupported",
                               "Language " + detected.description() + " is not supported",
                               SourceLocation{kReportFile, "initializeModes()", __LINE__});
        // An unsupported language offers no modes at all, and the current filter is left as it is.
        availableModes = std::vector<ParaphrasingMode>{};
        co_return;
    }

    SettingsStore& store = SettingsStore::shared();
    LastUsedPositions positions;
    if (const auto lastUsed = lastUsedParaphrasingModes(store)) {
        // The list index becomes the rank: a stored list of X, Y gives X rank 0 and Y rank 1, and
        // lower ranks sort first.
        for (std::size_t i = 0; i < lastUsed->size(); ++i) positions[(*lastUsed)[i]] = static_cast<Index>(i);
    }
    // Premium modes are offered too: the card itself tells what the plan allows.
    std::vector<ParaphrasingMode> modes;
    for (const auto& mode : ParaphrasingMode::allModes()) {
        const auto& supported = mode.supportedLanguages;
        if (supported.all || supported.nonPremium.contains(*language) || supported.premium.contains(*language)) {
            modes.push_back(mode);
        }
    }
    sortModesByLastUse(modes, positions);
    // Must be set before the filter below: assigning the filter runs `filterWillChange`, and
    // `promoteMode` then reads and may reorder this list.
    availableModes = modes;

    const auto lastSelectedID = store.defaults().string(SettingsKey::lastSelectedParaphrasingMode);
    // With no stored choice, or one that names no known mode, the filter keeps its current value.
    if (!lastSelectedID || !ParaphrasingMode::withID(*lastSelectedID)) co_return;
    const auto& offered = availableModes.get();
    const auto stored = std::find_if(offered.begin(), offered.end(),
                                     [&](const ParaphrasingMode& mode) { return mode.id == *lastSelectedID; });
    // A stored mode that exists but does not support this language gives way to the first offered
    // one. If that changes the filter, `filterWillChange` also stores the replacement as the last
    // selected mode.
    if (stored != offered.end()) filterByMode = *stored;
    else filterByMode = offered.empty() ? generalMode() : offered.front();
}

void ParaphrasingController::filterWillChange(const ParaphrasingMode& newMode) {
    const ParaphrasingMode oldMode = filterByMode.get();
    // Assigning the current mode again is not a change: nothing is stored, promoted or tracked.
    if (newMode.id == oldMode.id) return;
    SettingsStore::shared().defaults().set(SettingsKey::lastSelectedParaphrasingMode,
                                           platform::foundation::PropertyValue(newMode.id));
    promoteMode(newMode);
    Tracker::shared().trackEvent(TrackerEvent::pphr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedBundleID(axMonitor_), std::nullopt,
                                 Tracker::Properties{{"action", "opened-new-mode"},
                                                     {"actionSource", "clicked-pphr-mode"},
                                                     {"mode", std::string(newMode.serverName())},
                                                     {"strength", newMode.strength()},
                                                     {"previousMode", std::string(oldMode.serverName())}});
}

// Brings a mode from beyond the visible part of the list into the last visible place. Were the
// limit 3, choosing E in A, B, C, D, E would give A, B, E, C, D: A and B keep their places and C
// drops out of view.
void ParaphrasingController::promoteMode(const ParaphrasingMode& mode) {
    auto modes = availableModes.get();
    // A list shorter than the limit returns before the last-used order is saved, and so does a
    // mode that is already visible.
    if (modes.size() < static_cast<std::size_t>(maxVisibleModesCount)) return;
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [&](const ParaphrasingMode& candidate) { return candidate.id == mode.id; });
    if (found != modes.end()) {
        const auto position = found - modes.begin();
        if (position < maxVisibleModesCount) return;
        // Copied out first, because erasing invalidates `found`.
        ParaphrasingMode moved = *found;
        modes.erase(found);
        // The place is still valid after the erase: the mode stood at or beyond the limit, so at
        // least that many entries remain.
        modes.insert(modes.begin() + (maxVisibleModesCount - 1), std::move(moved));
        availableModes = modes;
    }
    // A mode that is not offered leaves the list as it is but still records it.
    setLastUsedParaphrasingModes(SettingsStore::shared(), availableModes.get());
}

// Modes with a recorded position come first, in that order; the rest follow by their own sort
// index. With B recorded at 0 and C at 1, the modes A, B, C become B, C, A. With nothing recorded,
// the sort index alone decides, and equal modes keep their order.
void ParaphrasingController::sortModesByLastUse(std::vector<ParaphrasingMode>& modes,
                                                const LastUsedPositions& lastUsedPositions) {
    std::stable_sort(modes.begin(), modes.end(), [&](const ParaphrasingMode& a, const ParaphrasingMode& b) {
        if (!lastUsedPositions.empty()) {
            const auto positionA = lastUsedPositions.find(a);
            const auto positionB = lastUsedPositions.find(b);
            const bool hasA = positionA != lastUsedPositions.end();
            const bool hasB = positionB != lastUsedPositions.end();
            if (hasA && hasB) return positionA->second < positionB->second;
            if (hasA) return true;
            if (hasB) return false;
        }
        return a.sortIndex() < b.sortIndex();
    });
}

}  // namespace Scribora
