#pragma once

// Which corners of a widget element are rounded. In the pill the first
// element rounds its leading side and the checking indicator its trailing
// side; the elements between stay square. The element chooses the radius.

#include "Scribora/ui-components/CustomRoundedRectangle.hpp"

namespace Scribora {

enum class WidgetRounding { leading, trailing, full, none };

// The rectangle with `radius` at the rounded corners (top left and bottom
// left for leading, top right and bottom right for trailing) and square ones
// elsewhere.
inline CustomRoundedRectangle roundedCorners(WidgetRounding rounding, double radius) {
    const bool leading = rounding == WidgetRounding::leading || rounding == WidgetRounding::full;
    const bool trailing = rounding == WidgetRounding::trailing || rounding == WidgetRounding::full;
    const double left = leading ? radius : 0, right = trailing ? radius : 0;
    return CustomRoundedRectangle{.topLeft = left, .topRight = right, .bottomLeft = left, .bottomRight = right};
}

}  // namespace Scribora
