/*
 * Implements the manually driven clock and the lookup of the current dispatcher's clock.
 */
#include "platform/runtime/Clock.hpp"

#include "platform/runtime/Executor.hpp"

#include <stdexcept>

namespace platform::runtime {

VirtualClock::VirtualClock(WallTime wallStart) : wallStart_(wallStart) {}

void VirtualClock::advanceTo(Instant instant) {
    if (instant < now_) throw std::logic_error("VirtualClock cannot go backwards");
    now_ = instant;
}

// Moves the wall start and leaves monotonic time alone: five seconds in, setting 12:00:00 stores
// 11:59:55.
void VirtualClock::setWallNow(WallTime wall) { wallStart_ = wall - (now_ - Instant{}); }

WallTime VirtualClock::defaultWallStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1};
}

Clock& clock() { return Dispatcher::current().clock(); }

}  // namespace platform::runtime
