#pragma once

#include "platform/runtime/Clock.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::runtime {

using Job = std::function<void()>;
using TimerId = std::uint64_t;

// A place where jobs run one at a time: the main loop, an actor's serial
// executor or the engine thread. Every post runs on a later pass, never inline.
class Executor {
public:
    explicit Executor(std::string name);
    virtual ~Executor();
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    const std::string& name() const { return name_; }

    void post(Job job);
    // Runs `job` on this executor once `delay` has passed on the clock.
    TimerId postAfter(Duration delay, Job job);
    TimerId postAt(Instant when, Job job);
    static void cancelTimer(TimerId id);

    bool isCurrent() const { return current() == this; }
    bool isMain() const { return this == &main(); }

    // The executor whose job runs on this thread, or nullptr outside any job.
    static Executor* current();
    static Executor& main();

private:
    std::string name_;
};

// The one executor for all script work.
Executor& engineExecutor();

// Sets the executor reported by Executor::current() for the scope of a job.
class ScopedCurrentExecutor {
public:
    explicit ScopedCurrentExecutor(Executor* executor);
    ~ScopedCurrentExecutor();

private:
    Executor* previous_;
};

// The backend that runs executors' jobs and timers: threads in production,
// the deterministic test loop in tests.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    virtual void enqueue(Executor& executor, Job job) = 0;
    virtual TimerId scheduleAt(Executor& executor, Instant when, Job job) = 0;
    virtual void cancel(TimerId id) = 0;
    virtual Clock& clock() = 0;
    virtual void executorDestroyed(Executor& executor) = 0;
    // Holds the calling thread for `duration` without running anything.
    virtual void blockCurrentThread(Duration duration);

    static Dispatcher& current();
    // Installs a dispatcher (the test loop does this); nullptr restores the
    // production one. Returns the one that was installed before.
    static Dispatcher* install(Dispatcher* dispatcher);
};

}  // namespace platform::runtime
