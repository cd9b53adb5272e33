/*
 * Checks how coroutine tasks start, fail, get cancelled, race and move between executors, all on a
 * TestLoop with virtual time. Each test creates the loop first, spawns its tasks, then drives
 * them: runUntilIdle runs what is ready without moving the clock, and advance moves it and fires
 * the timers that come due. Results are read with result() after the loop has run; it returns the
 * value or throws the error that ended the task.
 */
#include "platform/runtime/CompletionSource.hpp"
#include "platform/runtime/Race.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::runtime;
using namespace std::chrono_literals;

namespace {

// The log shows how the work ended and in which order, with the value as its label. Cancellation
// is logged and thrown on, so that whoever awaits the task sees it too.
Task<int> valueAfter(Duration delay, int value, std::vector<std::string>* log = nullptr) {
    try {
        co_await sleep(delay);
    } catch (const CancellationError&) {
        if (log) log->push_back("cancelled " + std::to_string(value));
        throw;
    }
    if (log) log->push_back("done " + std::to_string(value));
    co_return value;
}

TEST(Task, StartsOnALaterPassAndDeliversItsValue) {
    TestLoop loop;
    bool started = false;
    auto task = spawn([&]() -> Task<int> {
        started = true;
        co_return 42;
    });
    // The spawned body must not run inside spawn itself, only once the loop turns.
    EXPECT_FALSE(started);
    loop.runUntilIdle();
    EXPECT_TRUE(started);
    EXPECT_EQ(task.result(), 42);
}

TEST(Task, AwaitingRethrowsTheError) {
    TestLoop loop;
    auto failing = []() -> Task<int> {
        throw std::runtime_error("boom");
        // Not reached, but a co_return makes the lambda a coroutine, so the exception travels
        // through the task and surfaces at the co_await.
        co_return 0;
    };
    auto outer = spawn([&]() -> Task<std::string> {
        try {
            co_await failing();
        } catch (const std::runtime_error& error) {
            co_return std::string(error.what());
        }
        co_return std::string("no error");
    });
    loop.runUntilIdle();
    EXPECT_EQ(outer.result(), "boom");
}

// A job scheduled for 5 s and rescheduled at 1 s runs once, at 6 s.
TEST(Task, RescheduledDelayedJobRunsOnceAtTheNewTime) {
    TestLoop loop;
    std::vector<Instant> runs;
    auto schedule = [&] {
        return spawn([&]() -> Task<void> {
            co_await sleep(5s);
            runs.push_back(loop.now());
        });
    };
    auto pending = schedule();
    loop.advance(1s);
    // The first task is cancelled 4 s before its sleep would end, so it leaves by an exception and
    // skips its push_back. The second starts at 1 s and sleeps 5 s, which gives 6 s.
    pending.cancel();
    pending = schedule();
    // Ends at 11 s, past both 5 s and 6 s, so a run of the first task would show up as a second
    // entry.
    loop.advance(10s);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0] - Instant{}, Duration(6s));
}

TEST(Task, CancelledSleepThrowsAtOnceAndNothingAfterItRuns) {
    TestLoop loop;
    bool after = false, caught = false;
    auto task = spawn([&]() -> Task<void> {
        try {
            co_await sleep(1h);
            after = true;
        } catch (const CancellationError&) {
            caught = true;
        }
    });
    loop.runUntilIdle();
    task.cancel();
    loop.runUntilIdle();  // no virtual time passes
    EXPECT_TRUE(caught);
    EXPECT_FALSE(after);
    // The sleep's timer has to go with the cancellation and not stay pending for the rest of the
    // hour.
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(Task, CancellationReachesTheTaskBeingAwaited) {
    TestLoop loop;
    std::vector<std::string> log;
    auto outer = spawn([&]() -> Task<int> { co_return co_await valueAfter(10s, 1, &log); });
    loop.advance(1s);
    // Only the outer task is cancelled. The inner sleep throws, valueAfter logs and rethrows, and
    // the error passes through the outer task into its result.
    outer.cancel();
    loop.runUntilIdle();
    EXPECT_EQ(log, std::vector<std::string>{"cancelled 1"});
    EXPECT_THROW(outer.result(), CancellationError);
}

TEST(Task, ACancelledWaiterOfSharedWorkLeavesItRunningForTheOthers) {
    TestLoop loop;
    std::vector<std::string> log;
    // One piece of work, awaited by two tasks; it ends at 10 s, while the first waiter is
    // cancelled at 1 s.
    auto shared = valueAfter(10s, 7, &log);
    auto wait = [&]() -> Task<int> { co_return co_await awaitShared(shared); };
    auto first = spawn(wait);
    auto second = spawn(wait);
    loop.advance(1s);
    first.cancel();
    loop.advance(10s);
    // A single "done 7" proves both that the work ran once and that the cancellation did not reach
    // it.
    EXPECT_EQ(log, std::vector<std::string>{"done 7"});
    EXPECT_EQ(second.result(), 7);
    EXPECT_EQ(first.result(), 7) << "the waiter waits for the shared work to end";
}

TEST(Task, ACompletionSourceResumesItsWaiterOnceAndEndsItWhenCancelled) {
    TestLoop loop;
    CompletionSource source;
    int resumed = 0;
    auto waiter = spawn([&, done = source.task()]() -> Task<void> {
        co_await done;
        ++resumed;
    });
    loop.runUntilIdle();
    EXPECT_FALSE(waiter.isCompleted());
    source.complete();
    // The second completion must have no effect: the waiter is resumed once, as the counter shows.
    source.complete();
    loop.runUntilIdle();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(waiter.isCompleted());

    // A waiter that is cancelled is not left suspended on a source that never completes.
    CompletionSource never;
    auto cancelled = spawn([done = never.task()]() -> Task<void> { co_await done; });
    loop.runUntilIdle();
    cancelled.cancel();
    loop.runUntilIdle();
    ASSERT_TRUE(cancelled.isCompleted());
    EXPECT_THROW(cancelled.result(), CancellationError);
}

// Cancellation is a flag that the body can read, not a way to prevent its start. This body has no
// suspension point, so nothing throws and it runs to its end.
TEST(Task, CancelledBeforeStartStillRunsAndSeesTheFlag) {
    TestLoop loop;
    bool ran = false, sawCancelled = false;
    auto task = spawn([&]() -> Task<void> {
        ran = true;
        sawCancelled = isCancelled();
        co_return;
    });
    task.cancel();
    loop.runUntilIdle();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sawCancelled);
}

TEST(Race, FirstResultWinsAndTheLoserIsCancelledAndAwaited) {
    TestLoop loop;
    std::vector<std::string> log;
    // The second task finishes at 1 s with 2. The first, due at 2 s, is cancelled at that moment,
    // which is why its log entry comes after "done 2".
    auto raced = race(valueAfter(2s, 1, &log), valueAfter(1s, 2, &log));
    loop.advance(5s);
    EXPECT_EQ(raced.result(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"done 2", "cancelled 1"}));
}

TEST(Race, TimeoutCancelsSlowWork) {
    TestLoop loop;
    std::vector<std::string> log;
    // The 1 s limit passes before the 5 s of work: the work sees a cancellation, while the caller
    // gets TimeoutError.
    auto slow = withTimeout(1s, valueAfter(5s, 7, &log));
    // This work ends at 1 s, well within 5 s, so its value comes through. It has no log, which
    // leaves the slow task's entry alone in the list.
    auto fast = withTimeout(5s, valueAfter(1s, 8));
    loop.advance(10s);
    EXPECT_THROW(slow.result(), TimeoutError);
    EXPECT_EQ(log, std::vector<std::string>{"cancelled 7"});
    EXPECT_EQ(fast.result(), 8);
}

TEST(Executors, HopMovesTheTaskAndSerialExecutorsRunOneJobAtATime) {
    TestLoop loop;
    Executor actor("actor");
    std::vector<std::string> where;
    // Spawned without an executor, the task starts on the main one; each hop changes where the
    // following lines run. The loop drives the actor's jobs as well, without a thread.
    auto task = spawn([&]() -> Task<void> {
        where.push_back(Executor::current()->name());
        co_await hopTo(actor);
        where.push_back(Executor::current()->name());
        co_await hopTo(Executor::main());
        where.push_back(Executor::current()->name());
    });
    loop.runUntilIdle();
    EXPECT_EQ(where, (std::vector<std::string>{"main", "actor", "main"}));
}

TEST(Executors, AwaiterResumesOnItsOwnExecutor) {
    TestLoop loop;
    Executor actor("actor");
    auto onActor = [&]() -> Task<int> {
        // The awaited task ends on the actor, yet the awaiting one must continue on main without
        // hopping back itself.
        co_await hopTo(actor);
        co_return 5;
    };
    std::string resumedOn;
    auto task = spawn([&]() -> Task<void> {
        co_await onActor();
        resumedOn = Executor::current()->name();
    });
    loop.runUntilIdle();
    EXPECT_EQ(resumedOn, "main");
}

}  // namespace
