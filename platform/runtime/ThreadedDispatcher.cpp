/*
 * Runs jobs and timers on real threads. A job goes through enqueue either to the main queue,
 * drained by the thread inside runMain, or to its executor's Worker, whose thread the first job
 * starts. Timers wait until timerLoop passes them to enqueue, so their jobs run on the executor's
 * thread and not on the timer thread. The main queue, the worker map, the timers and each worker's
 * queue have a mutex each; no two are held together, and no job runs under one.
 */
#include "platform/runtime/ThreadedDispatcher.hpp"

namespace platform::runtime {

struct ThreadedDispatcher::Worker {
    Executor* executor = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::thread thread;

    void loop() {
        ScopedCurrentExecutor scope(executor);
        for (;;) {
            // Declared inside the loop so that a finished job and its captures are destroyed
            // before the next wait, with the mutex released.
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                // Stopping is tested before the queue is read: jobs still waiting are dropped, not
                // run.
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            job();
        }
    }
};

// The thread starts during construction and uses the timer members at once, so timerThread_ must
// stay the last member declared.
ThreadedDispatcher::ThreadedDispatcher() : timerThread_([this] { timerLoop(); }) {}

ThreadedDispatcher::~ThreadedDispatcher() {
    {
        std::lock_guard lock(timersMutex_);
        shuttingDown_ = true;
    }
    timersWake_.notify_all();
    // The timer thread ends first, because timerLoop calls enqueue and could otherwise add a
    // worker after the map is emptied.
    if (timerThread_.joinable()) timerThread_.join();
    std::map<Executor*, std::shared_ptr<Worker>> workers;
    {
        std::lock_guard lock(workersMutex_);
        workers.swap(workers_);
    }
    for (auto& [executor, worker] : workers) {
        {
            std::lock_guard lock(worker->mutex);
            worker->stopping = true;
        }
        worker->wake.notify_all();
        if (worker->thread.joinable()) worker->thread.join();
    }
}

void ThreadedDispatcher::enqueue(Executor& executor, Job job) {
    if (executor.isMain()) {
        {
            std::lock_guard lock(mainMutex_);
            mainQueue_.push_back(std::move(job));
        }
        mainWake_.notify_one();
        return;
    }
    std::shared_ptr<Worker> worker;
    {
        std::lock_guard lock(workersMutex_);
        auto& slot = workers_[&executor];
        if (!slot) {
            slot = std::make_shared<Worker>();
            slot->executor = &executor;
            // The thread owns its worker too: an executor destroyed from its own
            // job detaches the thread, which must still find its queue afterwards.
            slot->thread = std::thread([w = slot] { w->loop(); });
        }
        worker = slot;
    }
    {
        std::lock_guard lock(worker->mutex);
        worker->queue.push_back(std::move(job));
    }
    worker->wake.notify_one();
}

TimerId ThreadedDispatcher::scheduleAt(Executor& executor, Instant when, Job job) {
    TimerId id;
    {
        std::lock_guard lock(timersMutex_);
        id = nextTimerId_++;
        timers_.emplace(id, PendingTimer{&executor, std::move(job)});
        timerOrder_.emplace(when, id);
    }
    // The new timer may be due before the one timerLoop is sleeping towards, so the loop has to
    // look again.
    timersWake_.notify_all();
    return id;
}

void ThreadedDispatcher::cancel(TimerId id) {
    std::lock_guard lock(timersMutex_);
    timers_.erase(id);  // its entry in timerOrder_ is skipped when it comes due
}

void ThreadedDispatcher::executorDestroyed(Executor& executor) {
    {
        std::lock_guard lock(timersMutex_);
        std::erase_if(timers_, [&](const auto& entry) { return entry.second.executor == &executor; });
    }
    std::shared_ptr<Worker> worker;
    {
        std::lock_guard lock(workersMutex_);
        auto it = workers_.find(&executor);
        if (it == workers_.end()) return;
        worker = it->second;
        workers_.erase(it);
    }
    {
        std::lock_guard lock(worker->mutex);
        worker->stopping = true;
    }
    worker->wake.notify_all();
    // A thread cannot join itself. From another thread, the join waits until the job in progress
    // has returned.
    if (worker->thread.get_id() == std::this_thread::get_id()) {
        worker->thread.detach();  // an executor released from its own job
    } else if (worker->thread.joinable()) {
        worker->thread.join();
    }
}

void ThreadedDispatcher::runMain() {
    ScopedCurrentExecutor scope(&Executor::main());
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mainMutex_);
            mainWake_.wait(lock, [&] { return mainStopRequested_ || !mainQueue_.empty(); });
            // A stop leaves queued jobs in place for the next runMain. The flag is cleared so that
            // this next run can work; a stop requested beforehand ends it at once.
            if (mainStopRequested_) {
                mainStopRequested_ = false;
                return;
            }
            job = std::move(mainQueue_.front());
            mainQueue_.pop_front();
        }
        job();
    }
}

void ThreadedDispatcher::stopMain() {
    {
        std::lock_guard lock(mainMutex_);
        mainStopRequested_ = true;
    }
    mainWake_.notify_all();
}

void ThreadedDispatcher::timerLoop() {
    std::unique_lock lock(timersMutex_);
    while (!shuttingDown_) {
        if (timerOrder_.empty()) {
            timersWake_.wait(lock);
            continue;
        }
        auto first = timerOrder_.begin();
        if (first->first > clock_.now()) {
            // Waking only means looking again: if a timer for 1 s arrives during a wait for 5 s,
            // the next pass finds it at the front.
            timersWake_.wait_until(lock, first->first);
            continue;
        }
        TimerId id = first->second;
        timerOrder_.erase(first);
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;
        PendingTimer due = std::move(it->second);
        timers_.erase(it);
        // From here on cancel no longer finds the timer. The lock is released so that scheduleAt
        // and cancel need not wait for enqueue.
        lock.unlock();
        enqueue(*due.executor, std::move(due.job));
        lock.lock();
    }
}

}  // namespace platform::runtime
