/*
 * Forwards an executor's posts and timers to the dispatcher installed at the moment of the call,
 * or to a threaded one made on first need. The running executor is tracked per thread, so
 * Executor::current() answers only inside a ScopedCurrentExecutor scope.
 */
#include "platform/runtime/Executor.hpp"

#include "platform/runtime/ThreadedDispatcher.hpp"

#include <atomic>
#include <thread>

namespace platform::runtime {
namespace {

thread_local Executor* currentExecutor = nullptr;

// Never destroyed: worker threads may still run while statics are torn down.
ThreadedDispatcher& productionDispatcher() {
    static auto* dispatcher = new ThreadedDispatcher();
    return *dispatcher;
}

std::atomic<Dispatcher*> installedDispatcher{nullptr};

}  // namespace

Executor::Executor(std::string name) : name_(std::move(name)) {}

// TestLoop queues raw Executor pointers, so the dispatcher must hear of the end before the address
// goes stale.
Executor::~Executor() { Dispatcher::current().executorDestroyed(*this); }

void Executor::post(Job job) { Dispatcher::current().enqueue(*this, std::move(job)); }

TimerId Executor::postAfter(Duration delay, Job job) {
    // Clock and timer must come from one dispatcher: at 5 s on its clock, a delay of 2 s is due at
    // 7 s.
    auto& dispatcher = Dispatcher::current();
    return dispatcher.scheduleAt(*this, dispatcher.clock().now() + delay, std::move(job));
}

TimerId Executor::postAt(Instant when, Job job) {
    return Dispatcher::current().scheduleAt(*this, when, std::move(job));
}

void Executor::cancelTimer(TimerId id) { Dispatcher::current().cancel(id); }

Executor* Executor::current() { return currentExecutor; }

Executor& Executor::main() {
    // Never deleted, so ~Executor() does not run for it at exit.
    static auto* mainExecutor = new Executor("main");
    return *mainExecutor;
}

Executor& engineExecutor() {
    static auto* engine = new Executor("engine");
    return *engine;
}

// Keeps the outer value, so nested scopes unwind correctly.
ScopedCurrentExecutor::ScopedCurrentExecutor(Executor* executor) : previous_(currentExecutor) {
    currentExecutor = executor;
}

ScopedCurrentExecutor::~ScopedCurrentExecutor() { currentExecutor = previous_; }

void Dispatcher::blockCurrentThread(Duration duration) { std::this_thread::sleep_for(duration); }

Dispatcher& Dispatcher::current() {
    if (auto* installed = installedDispatcher.load()) return *installed;
    return productionDispatcher();
}

Dispatcher* Dispatcher::install(Dispatcher* dispatcher) { return installedDispatcher.exchange(dispatcher); }

}  // namespace platform::runtime
