#pragma once

// Uncovers its content from top to bottom behind a soft lower edge, over one
// second, each time it comes on screen.

#include "platform/ui/View.hpp"

namespace Scribora {

struct AnimatedResultsView {
    platform::ui::View content;
    double gradientHeight = 80;

    static platform::ui::Animation revealAnimation() { return platform::ui::Animation::easeIn(1.0); }

    platform::ui::View body() const;
};

}  // namespace Scribora
