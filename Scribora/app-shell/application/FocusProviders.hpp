#pragma once

// What the selection monitor and the screen overlay read of the current
// focus: the focused element with its role, and the element whose geometry
// the overlay follows (none for a blocked, excluded or unchecked editor).

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

std::optional<ScreenOverlay::SelectionMonitor::FocusedElement> focusedElement(
    const std::optional<AXMonitor::Focus>& focus);
std::optional<platform::accessibility::AXUIElement> overlayEditorElement(
    const std::optional<AXMonitor::Focus>& focus);
// The same with the user's blocked list given.
std::optional<platform::accessibility::AXUIElement> overlayEditorElement(
    const std::optional<AXMonitor::Focus>& focus, const std::vector<std::string>& blockedBundleIDs);

// The providers over a monitor; the selection's holds it weakly.
ScreenOverlay::SelectionMonitor::FocusProvider selectionFocusProvider(AXMonitor& monitor);
ScreenOverlay::FocusElementGeometry::EditorElementProvider editorElementProvider();

}  // namespace Scribora
