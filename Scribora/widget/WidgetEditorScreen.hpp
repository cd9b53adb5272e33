#pragma once

// Which screen shows the focused editor, judged by the middle of the editor's
// upper edge (window-system coordinates, y upwards). That point lies on the
// editor's top, so a screen's top edge counts and its bottom edge does not:
// an editor flush with the top of a screen belongs to that screen, not to
// the one stacked above it.

#include "platform/appkit/Screen.hpp"

#include <optional>
#include <vector>

namespace Scribora {

// minX <= x < maxX and minY < y <= maxY.
bool holdsUpperEdgePoint(const platform::ui::Rect& frame, platform::ui::Point point);

// The first screen, in the system's order, holding the middle of the editor's upper edge.
std::optional<platform::appkit::Screen> screenShowingEditor(const platform::ui::Rect& editorFrame,
                                                            const std::vector<platform::appkit::Screen>& screens);

}  // namespace Scribora
