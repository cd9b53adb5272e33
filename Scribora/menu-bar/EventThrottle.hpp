#pragma once

// Collapses a burst of input events into at most one run of an action per
// display-link frame. The owner sets `tickRecorded` whenever one of its input
// publishers emits; the display link calls `fire` every frame, which runs the
// action only when a tick was recorded since the last run. The flag is cleared
// after the action, so a tick recorded while the action runs is forgotten.
// Main thread only.

#include "screen-overlay/DisplayLinkTimer.hpp"

#include <functional>
#include <memory>

namespace Scribora {

class EventThrottle {
public:
    bool tickRecorded = false;

    void fire(const std::function<void()>& action);

    // The owner's registration: `action` runs through `fire` on every frame
    // (60 a second) while the throttle lives; the link holds it weakly.
    static void scheduleOnDisplayLink(const std::shared_ptr<EventThrottle>& throttle, std::function<void()> action,
                                      ScreenOverlay::DisplayLinkTimer& timer = ScreenOverlay::DisplayLinkTimer::shared());
};

}  // namespace Scribora
