/*
 * Draws the translation card from its state: a selector of target languages on top, then the
 * layout it shares with the paraphrasing card. Picking a language writes straight to the state's
 * published target language, with no further step here. The layout gets callbacks for the two
 * tracking events and the back action, and the state has to outlive the returned view because the
 * bindings refer to it.
 */
#include "Scribora/selection-tools/CoreToolsTranslationCardView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/proposal-cards/CardEvents.hpp"
#include "Scribora/selection-tools/CoreToolAnalytics.hpp"
#include "Scribora/selection-tools/HorizontalSelectorMenu.hpp"
#include "Scribora/selection-tools/ToolCardLayout.hpp"
#include "Scribora/selection-tools/TranslationCardState.hpp"
#include "Scribora/settings-store/LocaleNames.hpp"

namespace Scribora {

using namespace platform::ui;
using MXCore::TranslationLanguage;

std::string localizedTitle(TranslationLanguage language) {
    // A language without a display name still gets a title, its raw value, so a selector entry is
    // not left blank for lack of a locale name.
    return languageDisplayName(language.code()).value_or(std::string(language.rawValue()));
}

void CoreToolsTranslationCardView::trackSubmittedSentence() const {
    const auto& range = cardState.selectedSentenceRange.get();
    // The end index is the location plus the length, so a range at 10 with length 5 is sent as 10
    // and 15, the end being exclusive. Without a selected range both are 0.
    Tracker::Properties properties{
        {"action", "submitted-sentence"},
        {"actionSource", "clicked-translator"},
        {"submissionId", valueOrNull(cardState.submissionId ? std::optional(cardState.submissionId->uuidString()) : std::nullopt)},
        {"modelId", 0},
        {"sourceLanguage", valueOrNull(detectedLanguageCode(cardState.sourceLanguage))},
        // Events name languages by code.
        {"destinationLanguage", std::string(cardState.targetLanguage->code())},
        {"sentenceStartIndex", range ? range->range.location : std::int64_t(0)},
        {"sentenceEndIndex", range ? range->range.location + range->range.length : std::int64_t(0)},
        {"selectedSentenceCount", activeProposalSentenceRanges().size()},
        {"totalSentences", Checker::shared().sentenceRanges->size()},
    };
    Tracker::shared().trackEvent(TrackerEvent::tltr_interaction, TrackerEventContext::toolbox, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt, properties);
}

void CoreToolsTranslationCardView::trackCharacterLimitReached() { trackCoreToolsCharacterLimitReached(TrackerEventContext::three_beam); }

View CoreToolsTranslationCardView::body() const {
    TranslationCardState& state = cardState;
    std::optional<View> header;
    // With an unsupported source language there is nothing to translate, so the card gets no
    // language selector.
    if (!state.status->is<CoreToolStatus::UnsupportedLanguage>()) {
        // The raw value serves as the key and the localized title is for display, so an entry
        // keeps its identity when the locale changes.
        const auto name = [](const TranslationLanguage& language) { return std::string(language.rawValue()); };
        header = HorizontalSelectorMenu::of<TranslationLanguage>(
                     3, 32,
                     Binding<TranslationLanguage>([&state] { return state.targetLanguage.get(); },
                                                  [&state](TranslationLanguage language) { state.targetLanguage = language; }),
                     state.supportedLanguages.get(), name, name, [](const TranslationLanguage& language) { return localizedTitle(language); },
                     std::string("icon_translate"), localizedText("CoreToolsTranslate"))
                     .body();
    }
    // The tracking callback can outlive this view value, so it captures a copy; the copy refers to
    // the same state.
    const CoreToolsTranslationCardView view = *this;
    return ToolCardLayout{state, header, false, [view] { view.trackSubmittedSentence(); }, [] { trackCharacterLimitReached(); },
                          actionBack}
        .body()
        .accessibilityIdentifier("CoreToolsTranslationCardView");
}

}  // namespace Scribora
