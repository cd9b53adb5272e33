/*
 * Draws one segment in two steps: path() gives it from the origin, and the closure made by shape()
 * shifts it to where the frame lies.
 */
#include "Scribora/ui-components/Line.hpp"

namespace Scribora {

using platform::ui::Path;
using platform::ui::Rect;

Path Line::path(Rect rect) const {
    Path path;
    path.moveTo({0, 0});
    if (direction == Direction::vertical) path.lineTo({0, rect.height});
    else path.lineTo({rect.width, 0});
    return path;
}

platform::ui::Shape Line::shape() const {
    // The closure holds a copy, so the shape may outlive this Line.
    const Line line = *this;
    const char* name = direction == Direction::vertical ? "Line(vertical)" : "Line(horizontal)";
    // The view layer hands shapes their frame in the host's coordinates:
    // move the frame-local segment there.
    return platform::ui::Shape::custom(name, [line](Rect frame) {
        Path local = line.path({0, 0, frame.width, frame.height});
        Path placed;
        for (const auto& element : local.elements()) {
            // One point per element is enough because path() emits only a move and a line. A
            // horizontal line in a frame at (10, 20), 100 wide, runs from (10, 20) to (110, 20).
            const platform::ui::Point p{element.points[0].x + frame.x, element.points[0].y + frame.y};
            if (element.type == Path::Element::Type::move) placed.moveTo(p);
            else placed.lineTo(p);
        }
        return placed;
    });
}

}  // namespace Scribora
