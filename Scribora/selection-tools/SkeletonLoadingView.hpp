#pragma once

// The placeholder a card shows while its tool works: rows of bars across
// which a light band sweeps, over and over, while it is on screen.

#include "platform/ui/View.hpp"

namespace Scribora {

struct SkeletonLoadingView {
    int elements = 5;  // at least one
    double elementHeight = 6;
    double cornerRadius = 4;
    bool shortLastElement = true;  // the last bar 100 points wide
    bool animateHorizontally = false;  // sweep leading to trailing instead of top to bottom

    // The band: transparent, half-opaque white, transparent.
    static platform::ui::LinearGradient loadingGradient();
    static platform::ui::LinearGradient loadingGradientHorizontal();
    // One sweep: ease-in over 3 seconds, starting again from its start.
    static platform::ui::Animation loadingAnimation();

    platform::ui::View body() const;
};

}  // namespace Scribora
