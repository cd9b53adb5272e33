#include "platform/runtime/MainLoop.hpp"
#include "platform/runtime/Task.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace platform::runtime;
using namespace std::chrono_literals;

namespace {

// Production dispatching: the main loop runs on the thread that calls run(),
// an actor's jobs on a worker thread of its own, and a task that hops between
// them resumes on each.
TEST(ThreadedDispatcher, MainLoopAndActorThreads) {
    Executor actor("actor");
    std::promise<std::thread::id> actorThread;
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id afterHop;

    auto task = spawn(Executor::main(), [&]() -> Task<void> {
        co_await hopTo(actor);
        actorThread.set_value(std::this_thread::get_id());
        co_await hopTo(Executor::main());
        afterHop = std::this_thread::get_id();
    });
    task.state()->onComplete([] { MainLoop::shared().stop(); });
    MainLoop::shared().run();

    EXPECT_TRUE(task.isCompleted());
    EXPECT_NE(actorThread.get_future().get(), mainThread);
    EXPECT_EQ(afterHop, mainThread);
}

TEST(ThreadedDispatcher, TimersFireOnTheSystemClock) {
    Executor actor("timers");
    std::promise<void> fired;
    actor.postAfter(1ms, [&] { fired.set_value(); });
    EXPECT_EQ(fired.get_future().wait_for(10s), std::future_status::ready);
}

// An actor released from its own job: its worker thread is detached and must
// still be able to leave its loop (under ASan a freed worker shows here).
TEST(ThreadedDispatcher, ExecutorDestroyedFromItsOwnJob) {
    // Set once the job is destroyed, after it returned to the worker's loop.
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::shared_ptr<void> signal(nullptr, [done](void*) { done->set_value(); });
    auto* actor = new Executor("self-releasing");
    actor->post([actor, signal = std::move(signal)] { delete actor; });
    EXPECT_EQ(finished.wait_for(10s), std::future_status::ready);

    // The dispatcher goes on serving other executors.
    Executor other("other");
    std::promise<void> ran;
    other.post([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(10s), std::future_status::ready);
}

}  // namespace
