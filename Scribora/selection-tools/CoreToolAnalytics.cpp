/*
 * Gathers the values that several tool cards put into their events, read from the shared proposal,
 * checker and language detector. These are read at the moment of the call, so callers must build
 * their event before they change or clear the active proposal.
 */
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"

namespace Scribora {

// Returns a list of its own, so the result stays usable after the active proposal changes.
std::vector<SentenceRangeRef> activeProposalSentenceRanges() {
    const auto& proposal = ProposalCardState::shared().activeProposal.get();
    if (const auto* ranges = proposal.coreToolsMenuSentenceRanges()) return *ranges;
    if (const auto* range = proposal.paraphrasingSentenceRange()) return {*range};
    return {};
}

void addActiveSentenceProperties(Tracker::Properties& properties) {
    const auto ranges = activeProposalSentenceRanges();
    const auto combined = ProposalCardState::shared().activeProposal->combinedSentenceRange();
    // Null keeps a missing selection apart from one that starts at 0. A range at location 40 with
    // length 25 gives 40 and 65, the end being exclusive.
    properties["sentenceStartIndex"] = combined ? Tracker::Value(combined->range.location) : Tracker::Value(nullptr);
    properties["sentenceEndIndex"] =
        combined ? Tracker::Value(combined->range.location + combined->range.length) : Tracker::Value(nullptr);
    properties["selectedSentenceCount"] = ranges.size();
    properties["totalSentences"] = Checker::shared().sentenceRanges->size();
}

// Having no detection yet and a failed detection both give nullopt, so a caller can't tell them
// apart from the result.
std::optional<std::string> detectedLanguageCode(const std::optional<LanguageDetector::DetectionResult>& result) {
    if (!result) return std::nullopt;
    if (const auto* variant = result->supportedVariant()) return variant->languageCode();
    if (const auto* code = result->unsupportedLanguageCode()) return *code;
    return std::nullopt;
}

std::string detectedLanguageForEvents() {
    return detectedLanguageCode(LanguageDetector::shared().sourceLanguage.get()).value_or("");
}

void trackCopiedSentenceFromBeams() {
    Tracker::shared().trackEvent(TrackerEvent::copied_sentence_from_beams, TrackerEventContext::three_beam, false,
                                 TrackerEventType::user, focusedAppBundleID());
}

void trackCoreToolsCharacterLimitReached(TrackerEventContext context) {
    Tracker::shared().trackEvent(TrackerEvent::coretools_character_limit_reached, context, false, TrackerEventType::system);
}

// Lets an event keep its key with a null value instead of leaving the key out.
Tracker::Value valueOrNull(const std::optional<std::string>& value) {
    return value ? Tracker::Value(*value) : Tracker::Value(nullptr);
}

}  // namespace Scribora
