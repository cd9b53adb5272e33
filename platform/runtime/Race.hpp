#pragma once

#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"

namespace platform::runtime {

namespace detail {
// Resumes when the first of two tasks completes; a cancellation of the waiter
// cancels both.
class FirstOfAwaiter {
public:
    FirstOfAwaiter(std::shared_ptr<TaskStateBase> a, std::shared_ptr<TaskStateBase> b)
        : a_(std::move(a)), b_(std::move(b)) {}
    bool await_ready() const { return a_->isCompleted() || b_->isCompleted(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TaskStateBase> a_, b_;
};
}  // namespace detail

// The outcome of whichever task completes first; the other is cancelled and
// awaited before the race completes.
template <class T>
Task<T> race(Task<T> first, Task<T> second) {
    co_await detail::FirstOfAwaiter(first.state(), second.state());
    const bool firstWon = first.isCompleted();
    Task<T> winner = firstWon ? first : second;
    Task<T> loser = firstWon ? second : first;
    loser.cancel();
    try {
        co_await loser;
    } catch (...) {
    }
    if constexpr (std::is_void_v<T>) {
        co_await winner;
    } else {
        co_return co_await winner;
    }
}

// `work`, or TimeoutError once `limit` has passed (the work is then cancelled).
template <class T>
Task<T> withTimeout(Duration limit, Task<T> work) {
    if constexpr (std::is_void_v<T>) {
        co_await race(std::move(work), failAfter(limit));
    } else {
        auto timeout = [](Duration d) -> Task<T> {
            co_await failAfter(d);
            throw TimeoutError();
        };
        co_return co_await race(std::move(work), timeout(limit));
    }
}

}  // namespace platform::runtime
