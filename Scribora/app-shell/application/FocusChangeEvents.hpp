#pragma once

// The usage events of a change of the focused application: the editor that
// lost the focus and the one that got it. Excluded applications send nothing,
// except the editors that are always tracked.

#include "Scribora/focus-tracking/AXMonitor.hpp"

#include <optional>
#include <string>

namespace Scribora {

inline constexpr const char* kLoginWindowBundleID = "com.apple.loginwindow";

const std::set<std::string>& alwaysTrackedEditorBundleIDs();
// Tracked unless excluded by the built-in list and not always tracked.
bool isTrackedEditor(const std::string& bundleID);

// Sends the events for a change from `previous` to `next`.
void trackFocusedAppChange(const std::optional<AXMonitor::Focus>& previous,
                           const std::optional<AXMonitor::Focus>& next);

}  // namespace Scribora
