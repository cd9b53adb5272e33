#pragma once

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <optional>

namespace Scribora {

// Runs one delayed action on the main thread; scheduling again replaces the
// pending action. A scheduler that is released cancels its pending action, so
// no action ever runs against an owner that is gone.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Cancels the pending action and runs `action` on the main thread once
    // `afterSeconds` have passed. A negative or NaN delay runs it on the next
    // turn; a delay beyond a century is cut to a century.
    void schedule(double afterSeconds, std::function<void()> action);
    // Drops the pending action; the task handle stays stored.
    void cancel();

    // The pending (or last) task; none before the first schedule.
    const std::optional<platform::runtime::Task<void>>& task() const { return task_; }

private:
    platform::foundation::Logger logger_;
    std::optional<platform::runtime::Task<void>> task_;
};

}  // namespace Scribora
