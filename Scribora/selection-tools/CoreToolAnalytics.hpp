#pragma once

// Values the tool cards' analytics events share.

#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/tracking/Tracker.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// The sentences of the shared active proposal: a paraphrasing proposal's one,
// a core-tools menu's list, none for anything else.
std::vector<SentenceRangeRef> activeProposalSentenceRanges();

// "sentenceStartIndex" and "sentenceEndIndex" of the active proposal's
// combined range (null without sentences), "selectedSentenceCount" and the
// checker's "totalSentences".
void addActiveSentenceProperties(Tracker::Properties& properties);

// A variant's language code, an unsupported result's code; none for a
// failure or without a result.
std::optional<std::string> detectedLanguageCode(const std::optional<LanguageDetector::DetectionResult>& result);

// The shared detector's language for the paraphrasing events: a variant's
// code, an unsupported result's code, "" for a failure.
std::string detectedLanguageForEvents();

// `copied_sentence_from_beams` in `three_beam`: a paraphrase or translation was copied.
void trackCopiedSentenceFromBeams();

// `coretools_character_limit_reached`, a system event, in `context`.
void trackCoreToolsCharacterLimitReached(TrackerEventContext context);

// A value, or the null entry that stands for an absent one.
Tracker::Value valueOrNull(const std::optional<std::string>& value);

}  // namespace Scribora
