#pragma once

// The process signals that end an application, turned into what the desktop
// does: SIGINT is the Quit command (the delegate decides), SIGTERM a log-out
// (the will-power-off notice, then the quit request). Both are handled on the
// main loop, never in a signal handler.

namespace platform::appkit::TerminationSignals {

// Blocks both signals for this thread and every thread it starts later: call
// it first thing in main, before any thread exists.
void block();

// Waits for them on a thread of its own and posts each to the main executor.
void startDelivering();

}  // namespace platform::appkit::TerminationSignals
