/*
 * Puts together the card event from the proposal and the current focus and hands it to the shared
 * tracker. The focus is read anew at each send, so the event names what is focused then, not what
 * was focused when the card opened.
 */
#include "Scribora/proposal-cards/CardEvents.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"

namespace Scribora {

std::optional<std::string> focusedAppBundleID() {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

Tracker::Properties cardInteractionProperties(const std::string& action, const std::string& actionSource,
                                              const CorrectionProposal& proposal) {
    const auto& focus = AXMonitor::shared().focus.get();
    const auto& error = proposal.coreProposal;
    // A missing text becomes an empty value under its key, so the seven keys are present in every
    // event, with or without a focus or an engine error.
    const auto orNull = [](const std::optional<std::string>& text) {
        return text ? Tracker::Value(*text) : Tracker::Value();
    };
    return {
        {"action", action},
        {"actionSource", actionSource},
        {"cardType", "inline-card"},
        {"gcLanguage", error ? Tracker::Value(error->language.code) : Tracker::Value()},
        {"errorCategory", error ? Tracker::Value(error->shortDescription) : Tracker::Value()},
        {"suggestionId", proposal.id},
        {"editorId", orNull(focus ? focus->id : std::nullopt)},
    };
}

void sendCardInteraction(const std::string& action, const std::string& actionSource,
                         const CorrectionProposal& proposal) {
    Tracker::shared().trackEvent(TrackerEvent::card_interaction, TrackerEventContext::suggestion_card, false,
                                 TrackerEventType::user, focusedAppBundleID(), std::nullopt,
                                 cardInteractionProperties(action, actionSource, proposal));
}

}  // namespace Scribora
