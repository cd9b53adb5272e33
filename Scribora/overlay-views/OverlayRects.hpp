#pragma once

// Text rectangles of another application taken into the overlay window of
// the display that holds its editor, and kept only while the editor shows
// them whole.

#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/ui/Geometry.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"

#include <optional>
#include <vector>

namespace Scribora {

// Slack for the editor's edges: text rectangles are rounded to half points.
inline constexpr double kEditorBoundsTolerance = 0.5;

platform::ui::Rect overlayRect(const platform::accessibility::Rect& globalRect,
                               const ScreenOverlay::FocusElementGeometry::ConversionContext& conversion);

// Whether `rect` lies wholly inside `editorBounds`, within the tolerance.
bool liesInsideEditor(const platform::ui::Rect& rect, const platform::ui::Rect& editorBounds);

// The rectangles (global, top-left origin) in overlay coordinates; none when
// there are none or when any of them leaves the editor's bounds.
std::optional<std::vector<platform::ui::Rect>> overlayRectsInsideEditor(
    const std::vector<platform::accessibility::Rect>& globalRects,
    const ScreenOverlay::FocusElementGeometry::ConversionContext& conversion, const platform::ui::Rect& editorBounds);

}  // namespace Scribora
