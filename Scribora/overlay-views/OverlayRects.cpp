/*
 * Converts accessibility rectangles into overlay coordinates and accepts the rectangles of one
 * text as a whole or not at all. The comparison with the editor comes after the conversion, so the
 * editor's bounds must be given in overlay coordinates too.
 */
#include "Scribora/overlay-views/OverlayRects.hpp"

namespace Scribora {

using platform::ui::Rect;

Rect overlayRect(const platform::accessibility::Rect& globalRect,
                 const ScreenOverlay::FocusElementGeometry::ConversionContext& conversion) {
    return conversion.convert(Rect{globalRect.minX(), globalRect.minY(), globalRect.width(), globalRect.height()});
}

bool liesInsideEditor(const Rect& rect, const Rect& editorBounds) {
    // With the editor's left edge at 100, a rectangle starting at 99.5 passes and one at 99.4
    // fails.
    return rect.minX() >= editorBounds.minX() - kEditorBoundsTolerance &&
           rect.minY() >= editorBounds.minY() - kEditorBoundsTolerance &&
           rect.maxX() <= editorBounds.maxX() + kEditorBoundsTolerance &&
           rect.maxY() <= editorBounds.maxY() + kEditorBoundsTolerance;
}

std::optional<std::vector<Rect>> overlayRectsInsideEditor(
    const std::vector<platform::accessibility::Rect>& globalRects,
    const ScreenOverlay::FocusElementGeometry::ConversionContext& conversion, const Rect& editorBounds) {
    // Gives none rather than an empty vector, so a returned list has at least one rectangle.
    if (globalRects.empty()) return std::nullopt;
    std::vector<Rect> rects;
    rects.reserve(globalRects.size());
    for (const auto& globalRect : globalRects) {
        const Rect rect = overlayRect(globalRect, conversion);
        if (!liesInsideEditor(rect, editorBounds)) return std::nullopt;
        rects.push_back(rect);
    }
    return rects;
}

}  // namespace Scribora
