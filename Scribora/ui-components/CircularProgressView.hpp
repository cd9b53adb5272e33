#pragma once

// A small arc that keeps turning while it is on screen: indeterminate
// progress. A repeating timer of one period snaps the arc back and turns it
// once; the timer runs while the view is on screen and stops when it leaves.

#include "platform/ui/View.hpp"

namespace Scribora {

struct CircularProgressView {
    // The visible arc, as fractions of the circle's outline.
    double indicatorStart = 0;
    double indicatorEnd = 0.35;
    platform::ui::Angle rotationDegree{};
    // One full turn, and the timer's period.
    double animationDuration = 0.65;

    static constexpr double kSide = 16;
    static constexpr double kLineWidth = 4;

    // One period: back to 0 at once, then a linear turn to 360 degrees.
    static void turn(const platform::ui::Binding<platform::ui::Angle>& rotation, double duration);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
