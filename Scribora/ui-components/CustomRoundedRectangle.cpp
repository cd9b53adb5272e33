#include "Scribora/ui-components/CustomRoundedRectangle.hpp"

namespace Scribora {

using platform::ui::Angle;
using platform::ui::Path;
using platform::ui::Rect;

Path CustomRoundedRectangle::path(Rect rect) const {
    const double tl = topLeft.value_or(0), tr = topRight.value_or(0);
    const double bl = bottomLeft.value_or(0), br = bottomRight.value_or(0);
    // Clockwise on screen (y grows downwards), from the end of the top-left
    // corner. Every corner gets its arc, of radius 0 when square; the last
    // arc ends where the outline began, so the subpath is left open.
    Path path;
    path.moveTo({rect.minX() + tl, rect.minY()});
    path.lineTo({rect.maxX() - tr, rect.minY()});
    path.addArc({rect.maxX() - tr, rect.minY() + tr}, tr, Angle::degrees(-90), Angle::degrees(0), false);
    path.lineTo({rect.maxX(), rect.maxY() - br});
    path.addArc({rect.maxX() - br, rect.maxY() - br}, br, Angle::degrees(0), Angle::degrees(90), false);
    path.lineTo({rect.minX() + bl, rect.maxY()});
    path.addArc({rect.minX() + bl, rect.maxY() - bl}, bl, Angle::degrees(90), Angle::degrees(180), false);
    path.lineTo({rect.minX(), rect.minY() + tl});
    path.addArc({rect.minX() + tl, rect.minY() + tl}, tl, Angle::degrees(180), Angle::degrees(270), false);
    return path;
}

platform::ui::Shape CustomRoundedRectangle::shape() const {
    const CustomRoundedRectangle corners = *this;
    return platform::ui::Shape::custom("CustomRoundedRectangle", [corners](Rect rect) { return corners.path(rect); });
}

}  // namespace Scribora
