#pragma once

#include "platform/runtime/Task.hpp"

#include <memory>

namespace platform::runtime {

// A task that completes when its source is told so: how a task awaits work
// that reports its end through a completion handler. Copies share one task.
// Completing again changes nothing; when an awaiting task is cancelled, the
// task ends with CancellationError, so that no waiter is left suspended.
class CompletionSource {
public:
    CompletionSource() : state_(std::make_shared<detail::TaskState<void>>(&Executor::main())) {
        std::weak_ptr<detail::TaskState<void>> weak = state_;
        state_->onCancel([weak] {
            if (auto state = weak.lock(); state && !state->isCompleted()) {
                state->complete(std::make_exception_ptr(CancellationError()));
            }
        });
    }

    Task<void> task() const { return Task<void>(state_); }
    bool isCompleted() const { return state_->isCompleted(); }
    void complete() const {
        if (!state_->isCompleted()) state_->complete(nullptr);
    }

private:
    std::shared_ptr<detail::TaskState<void>> state_;
};

}  // namespace platform::runtime
