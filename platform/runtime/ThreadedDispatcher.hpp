#pragma once

#include "platform/runtime/Executor.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::runtime {

// Production dispatcher: the main executor's jobs run in MainLoop::run() on the
// thread that calls it; every other executor gets a worker thread of its own;
// one timer thread moves due timers onto their executors.
class ThreadedDispatcher final : public Dispatcher {
public:
    ThreadedDispatcher();
    ~ThreadedDispatcher() override;

    void enqueue(Executor& executor, Job job) override;
    TimerId scheduleAt(Executor& executor, Instant when, Job job) override;
    void cancel(TimerId id) override;
    Clock& clock() override { return clock_; }
    void executorDestroyed(Executor& executor) override;

    // Runs main-executor jobs on the calling thread until stopMain().
    void runMain();
    void stopMain();

private:
    struct Worker;
    struct PendingTimer {
        Executor* executor;
        Job job;
    };

    void timerLoop();

    SystemClock clock_;

    std::mutex mainMutex_;
    std::condition_variable mainWake_;
    std::deque<Job> mainQueue_;
    bool mainStopRequested_ = false;

    std::mutex workersMutex_;
    std::map<Executor*, std::shared_ptr<Worker>> workers_;

    std::mutex timersMutex_;
    std::condition_variable timersWake_;
    std::multimap<Instant, TimerId> timerOrder_;
    std::map<TimerId, PendingTimer> timers_;
    TimerId nextTimerId_ = 1;
    bool shuttingDown_ = false;
    std::thread timerThread_;
};

}  // namespace platform::runtime
