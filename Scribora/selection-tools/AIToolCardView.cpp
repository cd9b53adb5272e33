/*
 * Connects the AI tool's state to the shared card layout and supplies the events that layout
 * reports. The body reads the current tool for the header and the diff setting, then passes
 * callbacks that read the state again when they fire. The view holds the state by reference, so
 * the state must outlive both the view and those callbacks.
 */
#include "Scribora/selection-tools/AIToolCardView.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/selection-tools/AIToolCardState.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"
#include "Scribora/selection-tools/ToolCardLayout.hpp"

namespace Scribora {

using namespace platform::ui;

void AIToolCardView::trackSubmittedSentence() const {
    // The range is the one stored by load, whereas the sentence counts below are read from the
    // active proposal and the checker when the event is sent.
    const auto& definition = cardState.toolDefinition.get();
    const auto& range = cardState.selectedSentenceRange.get();
    const std::int64_t start = range ? range->range.location : 0;
    // The end is exclusive: location 120 and length 30 give 120 and 150. Without a range both are
    // 0, unlike addActiveSentenceProperties, which sends null.
    const std::int64_t end = range ? range->range.location + range->range.length : 0;
    Tracker::Properties properties{
        {"action", "submitted-sentence"},
        {"actionSource", "clicked-ai-tool"},
        {"submissionId", cardState.submissionId.uuidString()},
        {"aiToolId", valueOrNull(definition ? std::optional(definition->id) : std::nullopt)},
        {"modelId", 0},
        {"sourceLanguage", valueOrNull(detectedLanguageCode(cardState.sourceLanguage))},
        {"sentenceStartIndex", start},
        {"sentenceEndIndex", end},
        {"selectedSentenceCount", activeProposalSentenceRanges().size()},
        {"totalSentences", Checker::shared().sentenceRanges->size()},
    };
    Tracker::shared().trackEvent(TrackerEvent::ai_tool_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void AIToolCardView::trackCharacterLimitReached() { trackCoreToolsCharacterLimitReached(TrackerEventContext::toolbox); }

View AIToolCardView::body() const {
    AIToolCardState& state = cardState;
    const auto& definition = state.toolDefinition.get();
    // The header only names the tool: an empty list shows its icon and title.
    View header = definition ? HorizontalSelectorMenu{1, 32, {}, {}, {}, nullptr, std::string("icon_rewrite_custom"),
                                                      definition->localizedTitle}
                                   .body()
                             : View(Color::clear());
    // The callback captures a copy of the view instead of this, so it doesn't depend on this view
    // value's lifetime; the copy still refers to the same card state.
    const AIToolCardView view = *this;
    return ToolCardLayout{state, header, definition && definition->isDiffable, [view] { view.trackSubmittedSentence(); },
                          [] { trackCharacterLimitReached(); }, actionBack}
        .body()
        .accessibilityIdentifier("AIToolCardView");
}

}  // namespace Scribora
