#pragma once

// The process signals that end an application, turned into what the desktop
// does: SIGINT is the Quit command (the delegate decides), SIGTERM a log-out
// (the will-power-off notice, then the quit request). Both are handled on the
// main loop, never in a signal handler.

namespace platform::appkit::TerminationSignals {

// Blocks both signals for this thread and every thread it starts later: call
// it in main before any thread exists. Until then they end the process.
void block();
// Makes them end the process again (before any thread was started).
void unblock();

// Waits for them on a thread of its own and posts each to the main executor.
void startDelivering();

}  // namespace platform::appkit::TerminationSignals
