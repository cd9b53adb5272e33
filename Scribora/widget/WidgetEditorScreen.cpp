/*
 * Tests one point, the middle of the editor's upper edge, against the screens in list order and
 * returns the first whose frame holds it.
 */
#include "Scribora/widget/WidgetEditorScreen.hpp"

namespace Scribora {

bool holdsUpperEdgePoint(const platform::ui::Rect& frame, platform::ui::Point point) {
    // With screens spanning y 0 to 900 and 900 to 1800, a point at 900 matches the lower one only.
    return point.x >= frame.minX() && point.x < frame.maxX() && point.y > frame.minY() && point.y <= frame.maxY();
}

std::optional<platform::appkit::Screen> screenShowingEditor(const platform::ui::Rect& editorFrame,
                                                            const std::vector<platform::appkit::Screen>& screens) {
    const platform::ui::Point top{editorFrame.midX(), editorFrame.maxY()};
    for (const auto& screen : screens)
        if (holdsUpperEdgePoint(screen.frame, top)) return screen;
    return std::nullopt;
}

}  // namespace Scribora
