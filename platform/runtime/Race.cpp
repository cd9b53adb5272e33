/*
 * Suspends a task until either of two others completes: one callback is registered on both, and a
 * shared flag lets only its first call resume the waiter.
 */
#include "platform/runtime/Race.hpp"

namespace platform::runtime::detail {

void FirstOfAwaiter::await_suspend(std::coroutine_handle<> handle) {
    auto waiter = requireCurrentTask().shared_from_this();
    auto resumed = std::make_shared<std::atomic<bool>>(false);
    // Weak, so the waiter's cancel handler keeps neither task alive.
    std::weak_ptr<TaskStateBase> a = a_, b = b_;
    auto link = waiter->onCancel([a, b] {
        if (auto s = a.lock()) s->cancel();
        if (auto s = b.lock()) s->cancel();
    });
    auto onFirst = [waiter, resumed, link, handle] {
        if (resumed->exchange(true)) return;
        waiter->removeCancelHandler(link);
        waiter->resume(handle);
    };
    auto second = b_;  // the awaiter may be gone once the first callback is in
    a_->onComplete(onFirst);
    second->onComplete(onFirst);
}

}  // namespace platform::runtime::detail
