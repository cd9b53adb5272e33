#pragma once

#include "platform/ui/Shape.hpp"

namespace Scribora {

// One straight segment along an edge of its frame: down the left edge or
// along the top edge. The caller strokes it.
struct Line {
    enum class Direction { vertical, horizontal };
    Direction direction = Direction::vertical;

    // The segment in the frame's own coordinates: always from (0, 0), to
    // (0, height) or (width, 0), wherever the rectangle lies.
    platform::ui::Path path(platform::ui::Rect rect) const;
    // The shape placed in the frame the layout gives it.
    platform::ui::Shape shape() const;
};

}  // namespace Scribora
