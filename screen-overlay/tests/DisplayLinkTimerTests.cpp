/*
 * Drives a DisplayLinkTimer through simulated time and counts the calls that its owners receive.
 * Each test registers owners, advances the loop by frames or longer spans, and compares the counts
 * with the rate asked for. The tests also cover how a registration ends with its owner, which
 * rates are refused, and what a callback may change while a tick is running.
 */
#include "screen-overlay/DisplayLinkTimer.hpp"
#include "screen-overlay/tests/OverlayTest.hpp"

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace ScreenOverlay::testing {
namespace {

// One frame of the link, rounded up to whole nanoseconds.
constexpr auto kFrame = std::chrono::nanoseconds(16'666'667);

struct Owner {
    int calls = 0;
};

struct ReferenceableOwner : appkit::WeakReferenceable {
    int calls = 0;
};

class DisplayLinkTimerTest : public OverlayTest {
protected:
    // The caller has to keep the returned owner: the timer does not hold it alive, and the calls
    // end when it is released.
    std::shared_ptr<Owner> scheduled(double rate) {
        auto owner = std::make_shared<Owner>();
        timer.schedule<Owner>(owner, rate, [](Owner& o) { ++o.calls; });
        return owner;
    }

    DisplayLinkTimer timer;
};

// The link gives 60 frames a second, so a rate of 240 is held to 60 calls. A rate of 7 does not
// divide 60 evenly and still has to reach exactly 7.
TEST_F(DisplayLinkTimerTest, OneSecondRunsEachCallbackAtItsRate) {
    const auto everyFrame = scheduled(60);
    const auto tenTimes = scheduled(10);
    const auto thirtyTimes = scheduled(30);
    const auto faster = scheduled(240);
    const auto uneven = scheduled(7);
    ASSERT_TRUE(timer.isRunning());
    loop.advance(1s);
    EXPECT_EQ(everyFrame->calls, 60);
    EXPECT_EQ(tenTimes->calls, 10);
    EXPECT_EQ(thirtyTimes->calls, 30);
    EXPECT_EQ(faster->calls, 60);
    EXPECT_EQ(uneven->calls, 7);
    // The cadence does not drift over longer runs.
    loop.advance(9s);
    EXPECT_EQ(everyFrame->calls, 600);
    EXPECT_EQ(tenTimes->calls, 100);
}

// 60 frames / 6 calls = 10 frames between calls. The first call comes a full interval after the
// registration, not at once.
TEST_F(DisplayLinkTimerTest, ARateOfSixRunsEveryTenthFrameFromItsRegistration) {
    const auto owner = scheduled(6);
    loop.advance(9 * kFrame);
    EXPECT_EQ(owner->calls, 0);
    loop.advance(kFrame);
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(DisplayLinkTimerTest, AReleasedOwnerNeverRunsAgainAndTheLastOneStopsTheLink) {
    auto first = scheduled(60);
    std::weak_ptr<Owner> firstWeak = first;
    auto second = scheduled(10);
    // Six frames pass here, which is one call at a rate of 10; the 500 ms further down are 30
    // frames, so 5 more.
    loop.advance(100ms);
    const int secondCalls = second->calls;
    first.reset();
    ASSERT_TRUE(firstWeak.expired());
    loop.advance(500ms);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.registrationCount(), 1u);
    EXPECT_EQ(second->calls, secondCalls + 5);

    second.reset();
    // One frame passes before the check, so that a tick can find the owner gone and stop the link.
    loop.advance(kFrame);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.registrationCount(), 0u);
    EXPECT_EQ(loop.pendingTimers(), 0u);

    // A new registration starts the link again.
    const auto third = scheduled(60);
    loop.advance(kFrame);
    EXPECT_EQ(third->calls, 1);
}

TEST_F(DisplayLinkTimerTest, AnOwnerHeldByReferenceLivesAsLongAsTheObject) {
    auto owner = std::make_unique<ReferenceableOwner>();
    // The object itself is passed, without a shared_ptr; its WeakReferenceable base lets the timer
    // notice its end.
    timer.schedule<ReferenceableOwner>(*owner, 30, [](ReferenceableOwner& o) { ++o.calls; });
    loop.advance(100ms);
    EXPECT_EQ(owner->calls, 3);
    owner.reset();
    loop.advance(100ms);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(DisplayLinkTimerTest, RatesThatAreNotPositiveNumbersAreRefused) {
    for (const double rate : {0.0, -10.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // The owner stays alive through the checks, so a count of 0 comes from the refusal and not
        // from a released owner.
        const auto owner = scheduled(rate);
        EXPECT_FALSE(timer.isRunning()) << rate;
        EXPECT_EQ(timer.registrationCount(), 0u) << rate;
    }
    EXPECT_EQ(logLines("scheduleOnShared(owner:timesPerSecond:callback:) > refused a rate of"), 4u);
}

// Three owners are registered in the order releasing, later, last. In its first call, releasing
// drops later and adds a fourth. In that frame later is skipped, last still gets its turn, and the
// added one waits for the next frame.
TEST_F(DisplayLinkTimerTest, ChangesDuringATickLeaveThatTickAlone) {
    std::shared_ptr<Owner> later = std::make_shared<Owner>();
    std::shared_ptr<Owner> added;
    std::vector<std::string> order;
    auto releasing = std::make_shared<Owner>();
    timer.schedule<Owner>(releasing, 60, [&](Owner& o) {
        ++o.calls;
        order.push_back("releasing");
        if (o.calls == 1) {
            later.reset();  // released before its turn in this frame
            added = std::make_shared<Owner>();
            timer.schedule<Owner>(added, 60, [&](Owner& a) {
                ++a.calls;
                order.push_back("added");
            });
        }
    });
    std::weak_ptr<Owner> laterWeak = later;
    timer.schedule<Owner>(later, 60, [&](Owner&) { order.push_back("later"); });
    auto last = scheduled(60);

    loop.advance(kFrame);
    EXPECT_TRUE(laterWeak.expired());
    EXPECT_EQ(order, (std::vector<std::string>{"releasing"}));
    EXPECT_EQ(last->calls, 1);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->calls, 0);

    loop.advance(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"releasing", "releasing", "added"}));
    EXPECT_EQ(last->calls, 2);
}

}  // namespace
}  // namespace ScreenOverlay::testing
