#pragma once

// The underlines in overlay coordinates: a line along the bottom edge of each
// text rectangle in the colour of the correction's kind; the active one
// thicker, over a light fill of its colour behind the text. Draws only.

#include "Scribora/overlay-views/UnderlinesGeometry.hpp"
#include "platform/ui/View.hpp"

#include <vector>

namespace Scribora {

struct UnderlinesView {
    static constexpr double kLineWidth = 2;
    static constexpr double kActiveLineWidth = 3;
    static constexpr double kActiveFillOpacity = 0.18;

    const std::vector<Underline>& underlines;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
