/*
 * Gives the sidebar's callers short functions over Tracker; the sidebar event takes its
 * application from the caller, while the card event looks up the focused one when it is sent.
 */
#include "Scribora/web-editor/EditorAssistantEvents.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"

namespace Scribora {

std::optional<std::string> focusedApplicationID() {
    // Only a reference to the monitor's current value is held here; the returned identifier is a
    // copy and stays valid when the focus moves on.
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

void trackSidebarInteraction(const std::string& action, const std::string& actionSource,
                             std::optional<std::string> appID) {
    Tracker::shared().trackEvent(TrackerEvent::sidebar_interaction, TrackerEventContext::floating_sidebar, false,
                                 TrackerEventType::user, std::move(appID), std::nullopt,
                                 Tracker::Properties{{"action", action}, {"actionSource", actionSource}});
}

void trackSuggestionCardInteraction(Tracker::Properties properties) {
    Tracker::shared().trackEvent(TrackerEvent::card_interaction, TrackerEventContext::suggestion_card, false,
                                 TrackerEventType::user, focusedApplicationID(), std::nullopt, std::move(properties));
}

}  // namespace Scribora
