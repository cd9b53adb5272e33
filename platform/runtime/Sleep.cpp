/*
 * Suspends a task until a timer fires or a cancellation arrives; whichever sets the shared flag
 * first resumes the coroutine, and the other returns without touching the handle.
 */
#include "platform/runtime/Sleep.hpp"

namespace platform::runtime {
namespace detail {

void SleepAwaiter::await_suspend(std::coroutine_handle<> handle) {
    auto task = requireCurrentTask().shared_from_this();
    struct Wake {
        std::atomic<bool> done{false};
        std::atomic<TimerId> timer{0};
        std::atomic<TaskStateBase::HandlerId> cancelHandler{0};
    };
    auto wake = std::make_shared<Wake>();
    wake->timer = task->executor().postAfter(duration_, [task, wake, handle] {
        if (wake->done.exchange(true)) return;
        task->removeCancelHandler(wake->cancelHandler);
        // This job already runs on the executor that was asked, so the coroutine continues inline;
        // the cancel handler runs wherever cancel() was called and must post.
        ScopedCurrentTask scope(task.get());
        handle.resume();
    });
    wake->cancelHandler = task->onCancel([task, wake, handle] {
        if (wake->done.exchange(true)) return;
        Executor::cancelTimer(wake->timer);
        task->resume(handle);
    });
}

}  // namespace detail

void blockingSleep(Duration duration) {
    if (duration > Duration::zero()) Dispatcher::current().blockCurrentThread(duration);
}

Task<void> failAfter(Duration duration) {
    co_await sleep(duration);
    throw TimeoutError();
}

}  // namespace platform::runtime
