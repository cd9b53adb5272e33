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

}  // namespace
