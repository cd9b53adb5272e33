/*
 * Keeps the shared state of a task, through which completion and cancellation reach its waiters.
 * Callbacks are collected under the mutex and called after it is released, so they may use the
 * same state again. A coroutine resumed through resume() continues in a posted job, with the
 * thread's running task set around it.
 */
#include "platform/runtime/Task.hpp"

namespace platform::runtime {
namespace detail {
namespace {
thread_local TaskStateBase* runningTask = nullptr;
}

void TaskStateBase::cancel() {
    // Set before the lock is taken, while onCancel() reads it under the lock: a handler is either
    // stored in time for the swap or run at once by onCancel().
    if (cancelled_.exchange(true)) return;
    std::map<HandlerId, Callback> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers.swap(cancelHandlers_);
    }
    for (auto& [id, handler] : handlers) handler();
}

TaskStateBase::HandlerId TaskStateBase::onCancel(Callback handler) {
    {
        std::lock_guard lock(mutex_);
        if (!cancelled_.load()) {
            HandlerId id = nextHandlerId_++;
            cancelHandlers_.emplace(id, std::move(handler));
            return id;
        }
    }
    handler();
    return 0;
}

void TaskStateBase::removeCancelHandler(HandlerId id) {
    if (id == 0) return;
    // Declared before the lock, so the handler and its captures are destroyed after the mutex is
    // released.
    Callback removed;
    std::lock_guard lock(mutex_);
    auto it = cancelHandlers_.find(id);
    if (it == cancelHandlers_.end()) return;
    removed = std::move(it->second);
    cancelHandlers_.erase(it);
}

bool TaskStateBase::isCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void TaskStateBase::onComplete(Callback callback) {
    {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            completionCallbacks_.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

void TaskStateBase::complete(std::exception_ptr error) {
    std::vector<Callback> callbacks;
    std::map<HandlerId, Callback> handlers;
    {
        std::lock_guard lock(mutex_);
        completed_ = true;
        error_ = std::move(error);
        callbacks.swap(completionCallbacks_);
        // Taken but not run: they are destroyed on return, which frees what they capture, such as
        // the task itself in a sleep.
        handlers.swap(cancelHandlers_);
    }
    for (auto& callback : callbacks) callback();
}

std::exception_ptr TaskStateBase::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void TaskStateBase::resume(std::coroutine_handle<> handle) {
    // The job shares ownership of the state, so it survives until then even if no handle is kept.
    executor().post([self = shared_from_this(), handle] {
        ScopedCurrentTask scope(self.get());
        handle.resume();
    });
}

TaskStateBase* currentTask() { return runningTask; }

ScopedCurrentTask::ScopedCurrentTask(TaskStateBase* task) : previous_(runningTask) { runningTask = task; }
ScopedCurrentTask::~ScopedCurrentTask() { runningTask = previous_; }

TaskStateBase& requireCurrentTask() {
    if (!runningTask) throw std::logic_error("co_await outside a running Task");
    return *runningTask;
}

}  // namespace detail

bool isCancelled() {
    auto* task = detail::currentTask();
    return task && task->isCancelled();
}

void checkCancellation() {
    if (isCancelled()) throw CancellationError();
}

}  // namespace platform::runtime
