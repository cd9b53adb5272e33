/*
 * Runs a frame's action only if an event was recorded since the last run, so ten events between
 * two frames cause one run.
 */
#include "Scribora/menu-bar/EventThrottle.hpp"

namespace Scribora {

void EventThrottle::fire(const std::function<void()>& action) {
    if (!tickRecorded) return;
    // An empty `action` would throw std::bad_function_call here.
    action();
    tickRecorded = false;
}

void EventThrottle::scheduleOnDisplayLink(const std::shared_ptr<EventThrottle>& throttle, std::function<void()> action,
                                          ScreenOverlay::DisplayLinkTimer& timer) {
    timer.schedule<EventThrottle>(throttle, ScreenOverlay::DisplayLinkTimer::kFramesPerSecond,
                                  [action = std::move(action)](EventThrottle& live) { live.fire(action); });
}

}  // namespace Scribora
