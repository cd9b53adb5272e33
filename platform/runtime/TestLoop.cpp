/*
 * Runs jobs one by one on the thread that drives the loop, and keeps timers sorted by due time
 * against a virtual clock. Other threads may post, so one mutex guards the queue and the timer
 * maps. Jobs run and are destroyed with it released, which lets them post, schedule or cancel
 * again. Only runUntil() waits in real time.
 */
#include "platform/runtime/TestLoop.hpp"

#include <algorithm>

namespace platform::runtime {

TestLoop::TestLoop(WallTime wallStart) : clock_(wallStart), previous_(Dispatcher::install(this)) {}

TestLoop::~TestLoop() {
    // Put back first, so that posts made while leftover jobs are destroyed reach the previous
    // dispatcher and not this loop.
    Dispatcher::install(previous_);
    // Jobs may hold objects whose destructors post again; drop them unlocked.
    std::deque<Posted> queue;
    std::multimap<std::pair<Instant, TimerId>, Scheduled> timers;
    {
        std::lock_guard lock(mutex_);
        queue.swap(queue_);
        timers.swap(timers_);
    }
}

void TestLoop::enqueue(Executor& executor, Job job) {
    // Notify under the lock: a network thread may post while the test ends,
    // and the loop (with its condition variable) must not go away mid-call.
    std::lock_guard lock(mutex_);
    queue_.push_back({&executor, std::move(job)});
    posted_.notify_all();
}

TimerId TestLoop::scheduleAt(Executor& executor, Instant when, Job job) {
    std::lock_guard lock(mutex_);
    TimerId id = nextTimerId_++;
    // The id breaks ties: timers 1 and 2, both due at 5 s, fire in the order they were scheduled.
    // timerDue_ maps an id back to this key for cancel().
    timers_.emplace(std::make_pair(when, id), Scheduled{&executor, std::move(job)});
    timerDue_.emplace(id, when);
    return id;
}

void TestLoop::cancel(TimerId id) {
    Job dropped;
    {
        std::lock_guard lock(mutex_);
        auto due = timerDue_.find(id);
        // An id that has fired, was cancelled or was never given out is ignored.
        if (due == timerDue_.end()) return;
        auto it = timers_.find({due->second, id});
        if (it != timers_.end()) {
            dropped = std::move(it->second.job);
            timers_.erase(it);
        }
        timerDue_.erase(due);
    }
}

void TestLoop::executorDestroyed(Executor& executor) {
    // Matching entries are moved here so that their destructors run after the unlock; the jobs of
    // other executors keep their order.
    std::deque<Posted> droppedJobs;
    std::vector<Job> droppedTimers;
    {
        std::lock_guard lock(mutex_);
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (it->executor == &executor) {
                droppedJobs.push_back(std::move(*it));
                it = queue_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = timers_.begin(); it != timers_.end();) {
            if (it->second.executor == &executor) {
                timerDue_.erase(it->first.second);
                droppedTimers.push_back(std::move(it->second.job));
                it = timers_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

bool TestLoop::runOne() {
    Posted next;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        next = std::move(queue_.front());
        queue_.pop_front();
    }
    ScopedCurrentExecutor scope(next.executor);
    next.job();
    return true;
}

std::size_t TestLoop::runUntilIdle() {
    std::size_t ran = 0;
    while (runOne()) ++ran;
    return ran;
}

void TestLoop::advance(Duration duration) {
    const Instant target = clock_.now() + duration;
    for (;;) {
        runUntilIdle();
        Posted due;
        {
            std::lock_guard lock(mutex_);
            // The target is included: from 10 s, advancing 5 s fires timers due at 12 s and 15 s
            // but not 16 s. One scheduled by the first for 14 s still fires before 15 s.
            if (timers_.empty() || timers_.begin()->first.first > target) break;
            auto first = timers_.begin();
            // A blocking wait or a stride may have moved the clock beyond the due time; it must
            // not go back.
            if (first->first.first > clock_.now()) clock_.advanceTo(first->first.first);
            due = {first->second.executor, std::move(first->second.job)};
            // Removed from both maps before the job runs, so a job that cancels its own timer
            // changes nothing.
            timerDue_.erase(first->first.second);
            timers_.erase(first);
            ++firedTimers_;
        }
        ScopedCurrentExecutor scope(due.executor);
        due.job();
    }
    // A blocking wait may have carried the clock past the target already.
    if (clock_.now() < target) clock_.advanceTo(target);
    runUntilIdle();
}

void TestLoop::advanceInStrides(Duration duration, Duration stride) {
    // With such a stride the clock would never reach the target.
    if (stride <= Duration::zero()) {
        advance(duration);
        return;
    }
    const Instant target = clock_.now() + duration;
    // From 0 s, a duration of 10 s and a stride of 4 s wake at 4, 8 and 10 s; a timer due at 1 s
    // runs with the clock at 4 s.
    while (clock_.now() < target) {
        runUntilIdle();
        clock_.advanceTo(std::min(clock_.now() + stride, target));
        advance(Duration::zero());
    }
    runUntilIdle();
}

void TestLoop::blockCurrentThread(Duration duration) {
    {
        std::lock_guard lock(mutex_);
        blockingSleeps_.push_back(duration);
    }
    clock_.advance(duration);
}

std::vector<Duration> TestLoop::blockingSleeps() const {
    std::lock_guard lock(mutex_);
    return blockingSleeps_;
}

bool TestLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds realTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + realTimeout;
    for (;;) {
        runUntilIdle();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        // The queue is checked under the lock, so a post made since runUntilIdle() is not slept
        // through. `done` is asked again only after a post or at the deadline.
        if (!posted_.wait_until(lock, deadline, [&] { return !queue_.empty(); })) {
            lock.unlock();
            runUntilIdle();
            return done();
        }
    }
}

std::size_t TestLoop::pendingTimers() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

std::size_t TestLoop::firedTimers() const {
    std::lock_guard lock(mutex_);
    return firedTimers_;
}

std::size_t TestLoop::pendingJobs() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace platform::runtime
