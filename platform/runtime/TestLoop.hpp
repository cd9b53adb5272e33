#pragma once

#include "platform/runtime/Executor.hpp"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <vector>
#include <mutex>

namespace platform::runtime {

// A deterministic dispatcher for tests: every executor's jobs run on the test
// thread, in the order they were posted, and timers fire on a virtual clock
// that only moves in advance(). Installed for its lifetime.
class TestLoop final : public Dispatcher {
public:
    explicit TestLoop(WallTime wallStart = VirtualClock::defaultWallStart());
    ~TestLoop() override;
    TestLoop(const TestLoop&) = delete;
    TestLoop& operator=(const TestLoop&) = delete;

    // Runs posted jobs until none is left; returns how many ran.
    std::size_t runUntilIdle();
    // Moves the virtual clock forward, firing what comes due in order, with the
    // jobs each of them posts run before the next timer fires.
    void advance(Duration duration);
    // Moves the virtual clock forward a stride at a time, as a machine that
    // wakes once per stride: what came due within a stride runs at its end,
    // in due order, and repeating timers and display links skip the beats they
    // missed. A long idle stretch then costs the work due in it, not one pass
    // per repeat.
    void advanceInStrides(Duration duration, Duration stride);
    // Runs jobs until `done` holds, waiting (without moving the virtual clock)
    // for work that real threads, such as network transfers, post. Returns
    // false if `done` still fails after `realTimeout`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds realTimeout = std::chrono::seconds(20));

    VirtualClock& virtualClock() { return clock_; }
    Instant now() const { return clock_.now(); }
    std::size_t pendingTimers() const;
    // Timers fired so far: the work the clock's moves have run.
    std::size_t firedTimers() const;
    std::size_t pendingJobs() const;

    void enqueue(Executor& executor, Job job) override;
    TimerId scheduleAt(Executor& executor, Instant when, Job job) override;
    void cancel(TimerId id) override;
    Clock& clock() override { return clock_; }
    void executorDestroyed(Executor& executor) override;
    // Moves the virtual clock on at once and records the wait; nothing runs
    // in between, so what came due meanwhile runs after the blocked job.
    void blockCurrentThread(Duration duration) override;
    // Every blocking wait so far, in order.
    std::vector<Duration> blockingSleeps() const;

private:
    struct Posted {
        Executor* executor;
        Job job;
    };
    struct Scheduled {
        Executor* executor;
        Job job;
    };
    bool runOne();

    VirtualClock clock_;
    Dispatcher* previous_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Posted> queue_;
    std::multimap<std::pair<Instant, TimerId>, Scheduled> timers_;
    std::map<TimerId, Instant> timerDue_;
    TimerId nextTimerId_ = 1;
    std::size_t firedTimers_ = 0;
    std::vector<Duration> blockingSleeps_;
};

}  // namespace platform::runtime
