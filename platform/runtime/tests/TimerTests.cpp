/*
 * Checks the TestLoop's virtual clock and the Timer class running on it. Jobs and timers are
 * posted to executors while a loop exists; advance then fires them in order of due time, and the
 * callbacks record when they ran. Expected times are offsets from the loop's start, so they can be
 * added up by hand from the delays.
 */
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/runtime/Timer.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace platform::runtime;
using namespace std::chrono_literals;

namespace {

// A fresh loop's clock stands at Instant{}, so the difference is the virtual time passed in the
// test.
Duration since(const TestLoop& loop) { return loop.now() - Instant{}; }

TEST(TestLoop, AdvanceFiresDueJobsInOrder) {
    TestLoop loop;
    std::vector<int> order;
    Executor::main().postAfter(3s, [&] { order.push_back(3); });
    Executor::main().postAfter(1s, [&] { order.push_back(1); });
    Executor::main().postAfter(2s, [&] {
        order.push_back(2);
        Executor::main().post([&] { order.push_back(20); });  // runs before the 3 s timer
    });
    // Stops between the second and third timers. The job posted at 2 s needs no time to pass, so
    // it runs within this advance.
    loop.advance(2500ms);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 20}));
    loop.advance(1s);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 20, 3}));
}

TEST(Timer, RepeatingTimerKeepsItsCadenceUntilInvalidated) {
    TestLoop loop;
    std::vector<Duration> fired;
    auto timer = Timer::scheduled(1s, true, [&](Timer& t) {
        fired.push_back(since(loop));
        // Invalidating from inside the callback works because the timer tests its validity again
        // before it schedules the next beat. The remaining 7 s of the advance then add nothing.
        if (fired.size() == 3) t.invalidate();
    });
    loop.advance(10s);
    EXPECT_EQ(fired, (std::vector<Duration>{1s, 2s, 3s}));
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(Timer, RepeatingTimerWithoutIntervalRepeatsAtTheShortestInterval) {
    TestLoop loop;
    int fired = 0;
    auto timer = Timer::scheduled(0s, true, [&](Timer&) { ++fired; });
    loop.advance(1ms);  // would never return if the timer kept firing at the same instant
    // The shortest interval is 100 microseconds, so 1 ms holds ten beats.
    EXPECT_EQ(fired, 10);
    timer->invalidate();
}

TEST(Timer, OneShotFiresOnceAndInvalidatedTimerNever) {
    TestLoop loop;
    int once = 0, never = 0;
    // The returned pointer is dropped at once; the scheduled job holds its own reference, so the
    // timer still fires.
    Timer::scheduled(1s, false, [&](Timer&) { ++once; });
    auto cancelled = Timer::scheduled(1s, false, [&](Timer&) { ++never; });
    cancelled->invalidate();
    loop.advance(5s);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(never, 0);
}

TEST(TestLoop, RunUntilWaitsForWorkPostedByRealThreads) {
    TestLoop loop;
    bool delivered = false;
    std::thread worker([] { Executor::main().post([] {}); });
    Executor::main().post([&] { delivered = true; });
    EXPECT_TRUE(loop.runUntil([&] { return delivered; }));
    worker.join();
    // The worker may post its empty job after runUntil has returned. Joining first makes sure it
    // is queued, and this pass then runs it.
    loop.runUntilIdle();
}

TEST(TestLoop, BlockingSleepHoldsTheJobAndLetsDueTimersRunLate) {
    TestLoop loop;
    std::vector<std::pair<std::string, Duration>> order;
    Executor::main().postAfter(5ms, [&] { order.emplace_back("timer", since(loop)); });
    Executor::main().postAfter(1ms, [&] {
        // Starts at 1 ms and carries the clock to 11 ms. The timer due at 5 ms cannot interrupt
        // the job, so it runs after it, at 11 ms.
        blockingSleep(10ms);
        order.emplace_back("blocked job", since(loop));
    });
    loop.advance(20ms);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, Duration>>{{"blocked job", 11ms}, {"timer", 11ms}}));
    EXPECT_EQ(loop.blockingSleeps(), std::vector<Duration>{10ms});
    EXPECT_EQ(since(loop), 20ms);

    // A wait that carries the clock past the end of an advance leaves it there.
    Executor::main().postAfter(1ms, [] { blockingSleep(50ms); });
    loop.advance(2ms);
    // The job starts at 21 ms and waits 50 ms, which gives 71 ms, although the advance was to end
    // at 22 ms.
    EXPECT_EQ(since(loop), 71ms);
}

TEST(TestLoop, AdvancingInStridesRunsWhatCameDueOncePerStrideAtItsEnd) {
    TestLoop loop;
    int repeats = 0;
    auto timer = Timer::scheduled(100ms, true, [&](Timer&) { ++repeats; });
    std::vector<Duration> ran;
    Executor::main().postAfter(2500ms, [&] {
        ran.push_back(since(loop));
        Executor::main().postAfter(200ms, [&] { ran.push_back(since(loop)); });
    });
    loop.advanceInStrides(10s, 1s);
    EXPECT_EQ(since(loop), 10s);
    EXPECT_EQ(repeats, 10);  // one per stride, not a hundred
    // Ten beats of the repeating timer and the two single ones.
    EXPECT_EQ(loop.firedTimers(), 12u);
    // Due at 2.5 s, the first runs at the end of its stride, 3 s. It sets the second for 3.2 s,
    // which runs at 4 s.
    EXPECT_EQ(ran, (std::vector<Duration>{3s, 4s}));
    // The cadence goes on from where it stands.
    loop.advance(1s);
    // The next beat is due at 10.1 s, so plain advancing to 11 s adds ten.
    EXPECT_EQ(repeats, 20);
    timer->invalidate();
}

TEST(Executors, CurrentExecutorIsSetWhileAJobRuns) {
    TestLoop loop;
    Executor actor("actor");
    std::string seen;
    actor.post([&] { seen = Executor::current()->name(); });
    EXPECT_EQ(Executor::current(), nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(seen, "actor");
}

}  // namespace
