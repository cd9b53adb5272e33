#pragma once

#include "platform/runtime/Executor.hpp"

#include <functional>
#include <memory>
#include <mutex>

namespace platform::runtime {

// A one-shot or repeating timer on an executor (the main loop by default).
// The executor keeps a scheduled timer alive until it is invalidated or, for a
// one-shot timer, until it has fired.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // What a repeating timer scheduled with no positive interval repeats at.
    static constexpr Duration kShortestRepeatInterval = std::chrono::microseconds(100);

    static std::shared_ptr<Timer> scheduled(Duration interval, bool repeats, Callback callback,
                                            Executor& executor = Executor::main());
    ~Timer();

    void invalidate();
    bool isValid() const;
    Duration interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // Runs the callback now; a one-shot timer is then invalidated.
    void fire();

private:
    Timer(Duration interval, bool repeats, Callback callback, Executor& executor);
    void scheduleNext(Instant due);
    void onDue(Instant due);

    Duration interval_;
    bool repeats_;
    Callback callback_;
    Executor& executor_;
    mutable std::mutex mutex_;
    bool valid_ = true;
    TimerId pending_ = 0;
};

}  // namespace platform::runtime
