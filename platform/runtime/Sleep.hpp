#pragma once

#include "platform/runtime/Task.hpp"

namespace platform::runtime {

namespace detail {
class SleepAwaiter {
public:
    explicit SleepAwaiter(Duration duration) : duration_(duration) {}
    bool await_ready() const { return isCancelled(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const { checkCancellation(); }

private:
    Duration duration_;
};
}  // namespace detail

// Waits `duration` on the clock. Throws CancellationError at once when the
// running task is cancelled, before or during the wait.
inline detail::SleepAwaiter sleep(Duration duration) { return detail::SleepAwaiter(duration); }

// Holds the calling thread (the main thread, where the system does this) for
// `duration`: nothing else runs on it meanwhile, and timers due in between run
// late, after the job that blocked. Kept for the few waits that must block;
// everything else awaits sleep().
void blockingSleep(Duration duration);

struct TimeoutError : std::exception {
    const char* what() const noexcept override { return "TimeoutError"; }
};

// Completes with TimeoutError after `duration`: the losing side of a time-out race.
Task<void> failAfter(Duration duration);

}  // namespace platform::runtime
