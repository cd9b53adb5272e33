#pragma once

// The sidebar's analytics: its own events in the floating-sidebar context and
// the card events its proposal cards and fix-all send.

#include "Scribora/tracking/Tracker.hpp"

#include <optional>
#include <string>

namespace Scribora {

// The bundle identifier of the focused application; none without a focus.
std::optional<std::string> focusedApplicationID();

// `sidebar_interaction` with its action and where it came from.
void trackSidebarInteraction(const std::string& action, const std::string& actionSource,
                             std::optional<std::string> appID);
// `card_interaction` in the suggestion-card context, for the focused application.
void trackSuggestionCardInteraction(Tracker::Properties properties);

}  // namespace Scribora
