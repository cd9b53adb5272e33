#include "platform/runtime/Timer.hpp"

namespace platform::runtime {

std::shared_ptr<Timer> Timer::scheduled(Duration interval, bool repeats, Callback callback, Executor& executor) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(callback), executor));
    timer->scheduleNext(now() + timer->interval());
    return timer;
}

Timer::Timer(Duration interval, bool repeats, Callback callback, Executor& executor)
    // A repeating timer without an interval would fire again at the same instant
    // forever; like the platform's timers it gets the shortest interval instead.
    : interval_(interval.count() > 0 ? interval : repeats ? kShortestRepeatInterval : Duration::zero()),
      repeats_(repeats),
      callback_(std::move(callback)),
      executor_(executor) {}

Timer::~Timer() = default;

void Timer::scheduleNext(Instant due) {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    pending_ = executor_.postAt(due, [self = shared_from_this(), due] { self->onDue(due); });
}

void Timer::onDue(Instant due) {
    {
        std::lock_guard lock(mutex_);
        if (!valid_) return;
        pending_ = 0;
    }
    fire();
    if (repeats_ && isValid()) {
        // Keep the original cadence; skip beats that were missed entirely.
        Instant next = due + interval_;
        Instant current = now();
        if (next <= current) next += ((current - next) / interval_ + 1) * interval_;
        scheduleNext(next);
    }
}

void Timer::fire() {
    if (!isValid()) return;
    auto keepAlive = shared_from_this();
    callback_(*this);
    if (!repeats_) invalidate();
}

void Timer::invalidate() {
    TimerId pending;
    {
        std::lock_guard lock(mutex_);
        if (!valid_) return;
        valid_ = false;
        pending = pending_;
        pending_ = 0;
    }
    if (pending) Executor::cancelTimer(pending);
}

bool Timer::isValid() const {
    std::lock_guard lock(mutex_);
    return valid_;
}

}  // namespace platform::runtime
