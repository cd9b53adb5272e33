#pragma once

#include "platform/runtime/Executor.hpp"

#include <atomic>
#include <coroutine>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::runtime {

struct CancellationError : std::exception {
    const char* what() const noexcept override { return "CancellationError"; }
};

namespace detail {

// What every task shares with its handles and awaiters: completion, the error,
// cancellation and the executor its code runs on.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    using Callback = std::function<void()>;
    using HandlerId = std::uint64_t;

    explicit TaskStateBase(Executor* executor) : executor_(executor) {}
    virtual ~TaskStateBase() = default;

    Executor& executor() const { return *executor_.load(); }
    void setExecutor(Executor& executor) { executor_.store(&executor); }

    bool isCancelled() const { return cancelled_.load(); }
    void cancel();
    // Runs `handler` once when the task is cancelled (at once if it already
    // is; then 0 is returned).
    HandlerId onCancel(Callback handler);
    void removeCancelHandler(HandlerId id);

    bool isCompleted() const;
    // Runs `callback` once the task has completed (at once if it has).
    void onComplete(Callback callback);
    void complete(std::exception_ptr error);
    std::exception_ptr error() const;

    // Resumes `handle` as this task, on its executor, on a later pass.
    void resume(std::coroutine_handle<> handle);

private:
    std::atomic<Executor*> executor_;
    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    bool completed_ = false;
    std::exception_ptr error_;
    std::vector<Callback> completionCallbacks_;
    std::map<HandlerId, Callback> cancelHandlers_;
    HandlerId nextHandlerId_ = 1;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;
    std::optional<T> value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;
};

// The task whose code is running on this thread, or nullptr.
TaskStateBase* currentTask();

class ScopedCurrentTask {
public:
    explicit ScopedCurrentTask(TaskStateBase* task);
    ~ScopedCurrentTask();

private:
    TaskStateBase* previous_;
};

TaskStateBase& requireCurrentTask();

template <class T>
class TaskAwaiter;

}  // namespace detail

// True when the running task was cancelled (cooperative checks).
bool isCancelled();
// Throws CancellationError when the running task was cancelled.
void checkCancellation();

// An unstructured task: a coroutine that starts on the executor it was created
// on (the main executor outside any job) and runs to completion whether or not
// a handle is kept. Awaiting it yields its value or rethrows its error; the
// awaiter's cancellation is passed on to it while it waits.
template <class T = void>
class [[nodiscard]] Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type;
    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel() const {
        if (state_) state_->cancel();
    }
    bool isCancelled() const { return state_ && state_->isCancelled(); }
    bool isCompleted() const { return state_ && state_->isCompleted(); }
    bool valid() const { return state_ != nullptr; }

    // The outcome of a completed task: its value, or its error rethrown.
    decltype(auto) result() const {
        if (!isCompleted()) throw std::logic_error("Task has not completed");
        if (auto error = state_->error()) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    const std::shared_ptr<State>& state() const { return state_; }

    detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(state_); }

private:
    std::shared_ptr<State> state_;
};

namespace detail {

struct StartAwaiter {
    std::shared_ptr<TaskStateBase> state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { state->resume(handle); }
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
        auto state = handle.promise().state;
        auto error = handle.promise().error;
        handle.destroy();
        state->complete(error);
    }
    void await_resume() const noexcept {}
};

inline Executor& executorForNewTask() {
    if (auto* task = currentTask()) return task->executor();
    if (auto* executor = Executor::current()) return *executor;
    return Executor::main();
}

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>(&executorForNewTask());
    std::exception_ptr error;

    Task<T> get_return_object() { return Task<T>(state); }
    StartAwaiter initial_suspend() { return StartAwaiter{state}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> awaited, bool passesCancellation = true)
        : awaited_(std::move(awaited)), passesCancellation_(passesCancellation) {}

    bool await_ready() const { return awaited_->isCompleted(); }

    void await_suspend(std::coroutine_handle<> handle) {
        auto waiter = requireCurrentTask().shared_from_this();
        std::weak_ptr<TaskStateBase> awaitedWeak = awaited_;
        TaskStateBase::HandlerId link = 0;
        if (passesCancellation_) {
            link = waiter->onCancel([awaitedWeak] {
                if (auto awaited = awaitedWeak.lock()) awaited->cancel();
            });
        }
        // Last: once registered, the waiter may resume on another thread.
        awaited_->onComplete([waiter, link, handle] {
            waiter->removeCancelHandler(link);
            waiter->resume(handle);
        });
    }

    T await_resume() const {
        if (auto error = awaited_->error()) std::rethrow_exception(error);
        if constexpr (std::is_void_v<T>) {
            return;
        } else if constexpr (std::is_copy_constructible_v<T>) {
            return *awaited_->value;
        } else {
            return std::move(*awaited_->value);
        }
    }

private:
    std::shared_ptr<TaskState<T>> awaited_;
    bool passesCancellation_;
};

}  // namespace detail

template <class T>
struct Task<T>::promise_type : detail::PromiseBase<T> {
    template <class U>
    void return_value(U&& value) {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
struct Task<void>::promise_type : detail::PromiseBase<void> {
    void return_void() {}
};

// Awaits `task` without passing the waiter's cancellation on to it: for work
// that several callers share, which one caller's cancellation must not end
// for the others. The waiter resumes when the task has completed.
template <class T>
detail::TaskAwaiter<T> awaitShared(const Task<T>& task) {
    return detail::TaskAwaiter<T>(task.state(), false);
}

// Moves the running task onto `executor`; it continues there on a later pass.
struct HopTo {
    Executor& executor;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        auto& task = detail::requireCurrentTask();
        task.setExecutor(executor);
        task.resume(handle);
    }
    void await_resume() const noexcept {}
};
inline HopTo hopTo(Executor& executor) { return HopTo{executor}; }

// Lets the executor run other jobs before the task goes on.
inline HopTo yield() { return HopTo{detail::requireCurrentTask().executor()}; }

// Starts `body` (a callable returning a Task) as a task of its own on
// `executor`. The callable lives in the new task's frame, so lambdas with
// captures are safe here where calling them directly would not be.
template <class F>
auto spawn(Executor& executor, F body) -> decltype(body()) {
    co_await hopTo(executor);
    co_return co_await body();
}
template <class F>
auto spawn(F body) -> decltype(body()) {
    co_return co_await body();
}

}  // namespace platform::runtime
