#include "Scribora/settings-store/CustomRoundedRectangle.hpp"

namespace Scribora {

using platform::ui::Angle;
using platform::ui::Path;
using platform::ui::Rect;

Path CustomRoundedRectangle::path(Rect rect) const {
    const double tl = topLeft.value_or(0), tr = topRight.value_or(0);
    const double bl = bottomLeft.value_or(0), br = bottomRight.value_or(0);
    // Around the rectangle the way the screen's angles grow (y points down).
    Path path;
    path.moveTo({rect.minX() + tl, rect.minY()});
    path.lineTo({rect.maxX() - tr, rect.minY()});
    if (tr > 0) path.addArc({rect.maxX() - tr, rect.minY() + tr}, tr, Angle::degrees(270), Angle::degrees(360), false);
    path.lineTo({rect.maxX(), rect.maxY() - br});
    if (br > 0) path.addArc({rect.maxX() - br, rect.maxY() - br}, br, Angle::degrees(0), Angle::degrees(90), false);
    path.lineTo({rect.minX() + bl, rect.maxY()});
    if (bl > 0) path.addArc({rect.minX() + bl, rect.maxY() - bl}, bl, Angle::degrees(90), Angle::degrees(180), false);
    path.lineTo({rect.minX(), rect.minY() + tl});
    if (tl > 0) path.addArc({rect.minX() + tl, rect.minY() + tl}, tl, Angle::degrees(180), Angle::degrees(270), false);
    path.close();
    return path;
}

platform::ui::Shape CustomRoundedRectangle::shape() const {
    const CustomRoundedRectangle corners = *this;
    return platform::ui::Shape::custom("CustomRoundedRectangle", [corners](Rect rect) { return corners.path(rect); });
}

}  // namespace Scribora
