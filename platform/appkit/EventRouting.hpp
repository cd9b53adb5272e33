#pragma once

// The window server's side of the event monitors: the simulated desktop hands
// each input event to the monitors here. Main thread only.

#include "platform/appkit/Event.hpp"

#include <cstddef>
#include <functional>

namespace platform::appkit::EventRouting {

// Every global monitor whose mask holds the event's type sees it, each on a
// later pass of the main executor.
void deliverToGlobalMonitors(const Event& event);
// On a later pass of the main executor: the local monitors of the event's
// type, in the order they were installed, each taking what the one before
// passed on; `then` gets what is left unless one swallowed it.
void deliverToLocalMonitors(const Event& event, std::function<void(const Event&)> then);

// Makes the system refuse new global monitors (tests of that failure).
void setRefusesGlobalMonitors(bool refuses);
std::size_t globalMonitorCount();
std::size_t localMonitorCount();

}  // namespace platform::appkit::EventRouting
