/*
 * Draws the paraphrasing card by reading the card state and handing a header, two tracking
 * callbacks and the back action to the layout it shares with the translation card. The header is a
 * mode selector whose picks go back through selectMode, so the state stores a mode before
 * publishing it. The view keeps no data of its own: it holds a reference to the state, which has
 * to outlive whatever body returns.
 */
#include "Scribora/selection-tools/CoreToolsParaphrasingCardView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/CoreToolsParaphrasingCardState.hpp"
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"
#include "Scribora/selection-tools/ToolCardLayout.hpp"

namespace Scribora {

using namespace platform::ui;

// Missing values are still sent: -1 for both indexes without a selected range, and an empty string
// without a submission id. A range at location 10 with length 5 goes out as 10 and 5.
void CoreToolsParaphrasingCardView::trackSubmittedSentence() const {
    const ParaphrasingMode& mode = cardState.selectedMode.get();
    const auto& range = cardState.selectedSentenceRange.get();
    Tracker::Properties properties{
        {"action", "submitted-sentence"},
        {"actionSource", "clicked-paraphraser"},
        {"mode", std::string(mode.serverName())},
        {"submissionId", cardState.submissionId ? cardState.submissionId->uuidString() : std::string()},
        {"modelId", 0},
        {"language", detectedLanguageForEvents()},
        {"strength", mode.strength()},
        // The paraphrasing events send the range's length under this name.
        {"sentenceStartIndex", range ? range->range.location : std::int64_t(-1)},
        {"sentenceEndIndex", range ? range->range.length : std::int64_t(-1)},
        {"selectedSentenceCount", activeProposalSentenceRanges().size()},
        {"totalSentences", Checker::shared().sentenceRanges->size()},
    };
    Tracker::shared().trackEvent(TrackerEvent::pphr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void CoreToolsParaphrasingCardView::trackCharacterLimitReached() { trackCoreToolsCharacterLimitReached(TrackerEventContext::three_beam); }

View CoreToolsParaphrasingCardView::body() const {
    CoreToolsParaphrasingCardState& state = cardState;
    const CoreToolStatus& status = state.status.get();
    std::optional<View> header;
    // The modes depend on the detected language, so with this status the card gets no selector at
    // all.
    if (!status.is<CoreToolStatus::UnsupportedLanguage>()) {
        // A fixed list wins even when the detected language's modes are loaded. An empty fixed
        // list would draw an empty selector; setFixedModes avoids that by unfixing instead.
        const auto& modes = state.fixedModes.get() ? *state.fixedModes.get() : state.availableModes.get();
        const auto modeID = [](const ParaphrasingMode& mode) { return mode.id; };
        header = HorizontalSelectorMenu::of<ParaphrasingMode>(
                     static_cast<int>(CoreToolsParaphrasingCardState::maxVisibleModesCount), 32,
                     Binding<ParaphrasingMode>([&state] { return state.selectedMode.get(); },
                                               [&state](ParaphrasingMode mode) { state.selectMode(std::move(mode)); }),
                     modes, modeID, modeID, [](const ParaphrasingMode& mode) { return mode.localizedTitle(); },
                     std::string("icon_paraphrase"), localizedText("CoreToolsParaphrase"))
                     .body();
    }
    // The callback can run after this view value is gone, as when body is called on a temporary,
    // so it holds a copy and not this. The copy still refers to the same state.
    const CoreToolsParaphrasingCardView view = *this;
    return ToolCardLayout{state, header, false, [view] { view.trackSubmittedSentence(); }, [] { trackCharacterLimitReached(); },
                          actionBack}
        .body()
        .accessibilityIdentifier("CoreToolsParaphrasingCardView");
}

}  // namespace Scribora
