/*
 * Runs an action on the main executor after a delay, as a task that sleeps and then calls it.
 * Scheduling again and destroying the scheduler both cancel the stored task first, so at most one
 * action is pending.
 */
#include "Scribora/settings-store/TaskScheduler.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/runtime/Sleep.hpp"

#include <chrono>
#include <cmath>

namespace Scribora {

namespace runtime = platform::runtime;

namespace {

runtime::Duration sleepDuration(double seconds) {
    constexpr double kCentury = 100.0 * 365.25 * 24 * 3600;
    // The bounds keep the product below within 64 bits: a century is about 3.16e18 ns, under the
    // limit of about 9.22e18. NaN and negative infinity become 0.
    if (!std::isfinite(seconds) || seconds < 0) seconds = std::isinf(seconds) && seconds > 0 ? kCentury : 0;
    seconds = std::min(seconds, kCentury);
    // Whole nanoseconds, truncated.
    return runtime::Duration(static_cast<std::int64_t>(seconds * 1e9));
}

}  // namespace

TaskScheduler::TaskScheduler() : logger_(appLogger("TaskScheduler")) {}

TaskScheduler::~TaskScheduler() { cancel(); }

void TaskScheduler::schedule(double afterSeconds, std::function<void()> action) {
    cancel();
    const runtime::Duration delay = sleepDuration(afterSeconds);
    // The task keeps its own copy of the logger: it may outlive a cancelled scheduler.
    task_ = runtime::spawn(runtime::Executor::main(),
                           [delay, action = std::move(action), logger = logger_]() -> runtime::Task<void> {
                               try {
                                   co_await runtime::sleep(delay);
                               } catch (const runtime::CancellationError& error) {
                                   logger.debug("Task was cancelled or encountered an error: %{public}@", error);
                                   co_return;
                               }
                               // Cancellation can arrive after the sleep has ended but before the
                               // task resumes; without this check the replaced action would still
                               // run.
                               if (runtime::isCancelled()) co_return;
                               action();
                           });
}

void TaskScheduler::cancel() {
    if (task_) task_->cancel();
}

}  // namespace Scribora
