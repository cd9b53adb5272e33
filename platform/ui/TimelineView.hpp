#pragma once

// A view whose content follows the clock: while it is in a host's tree and
// not paused, the host evaluates it again once per minimum interval of the
// runtime clock, and the content is given the date of that evaluation. The
// schedule stops when the view leaves the tree or its host goes away.

#include "platform/runtime/Clock.hpp"
#include "platform/ui/View.hpp"

#include <functional>

namespace platform::ui {

struct TimelineSchedule {
    runtime::Duration minimumInterval{};
    bool paused = false;

    // As often as frames are drawn, but no more than once per `minimumInterval` seconds.
    static TimelineSchedule animation(double minimumInterval = 1.0 / 60, bool paused = false);
};

struct TimelineContext {
    runtime::WallTime date;
};

View TimelineView(TimelineSchedule schedule, std::function<View(const TimelineContext&)> content);

// Seconds from 1 January 2001, 00:00 UTC, to `date`: the reference the
// platform's dates count from.
double timeIntervalSinceReferenceDate(runtime::WallTime date);

}  // namespace platform::ui
