#pragma once

// The sentences of the open card: a translucent rounded fill over each of
// their rectangles in overlay coordinates. Draws only.

#include "Scribora/overlay-views/HighlightGeometry.hpp"
#include "platform/ui/View.hpp"

#include <vector>

namespace Scribora {

struct HighlightsView {
    static constexpr double kCornerRadius = 3;
    static constexpr double kFillOpacity = 0.2;

    const std::vector<SentenceHighlight>& highlights;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
