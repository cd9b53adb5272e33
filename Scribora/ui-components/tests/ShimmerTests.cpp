/*
 * Checks the shimmer in three ways: its progress arithmetic, how often it redraws, and the pixels
 * it draws. Time comes from the fixtures' test loop, so no test waits for real seconds: moving the
 * loop on lets timers fire, and its start date fixes where the band stands. Views are built inside
 * a ViewHost closure, and the host's evaluation count, dump and rendered bitmap are what gets
 * compared.
 */
#include "Scribora/ui-components/ShimmerViewContainer.hpp"
#include "Scribora/ui-components/tests/ComponentsTest.hpp"
#include "platform/runtime/TestLoop.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using namespace std::chrono;
using namespace std::chrono_literals;

// The date `seconds` after 1 January 2001, 00:00 UTC.
platform::runtime::WallTime referenceDatePlus(double seconds) {
    // Both terms are cast to the clock's own tick before they are added, so fractions finer than a
    // tick are cut off.
    return time_point_cast<platform::runtime::WallTime::duration>(sys_days{year{2001} / January / 1}) +
           duration_cast<platform::runtime::WallTime::duration>(duration<double>(seconds));
}

ui::View teaser() { return ui::View(ui::Color::blue()).frame(320, 40); }

TEST(ShimmerProgressTest, FollowsTheSecondsSinceTheReferenceDateModuloTheDuration) {
    struct Case {
        double seconds;
        float progress;
    };
    // Worked by hand: 3.6 modulo 2.4 leaves 1.2, and 1.2 / 2.4 is 0.5. A date before the reference
    // wraps upwards, so -1.2 counts as 1.2 and not as a negative progress. The last two cases lie
    // 792,000,000 seconds (about 25 years) on, where a calculation in single precision would lose
    // the fraction.
    for (auto c : {Case{0, 0}, Case{0.6, 0.25}, Case{1.2, 0.5}, Case{3.6, 0.5}, Case{2.4, 0}, Case{-1.2, 0.5},
                   Case{2.4 * 330000000 + 1.2, 0.5}, Case{2.4 * 330000000 + 1.8, 0.75}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(ShimmerViewContainer::progress(referenceDatePlus(c.seconds), 2.4), c.progress, 1e-4);
    }
}

class ShimmerTest : public ComponentsTest {};

TEST_F(ShimmerTest, RedrawsAtMostThirtyTimesASecondAndStopsWhenItLeaves) {
    bool shown = true;
    ui::ViewHost host([&] {
        return shown ? ShimmerViewContainer(teaser(), ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8).body() : ui::EmptyView();
    }, {320, 40});
    host.update();
    const int before = host.bodyEvaluationCount();
    // 200 steps of 5 ms make one second. Steps much shorter than a thirtieth of a second let a
    // view that redraws too often show up in the count.
    for (int step = 0; step < 200; ++step) loop.advance(5ms);
    EXPECT_LE(host.bodyEvaluationCount() - before, 31);
    EXPECT_GE(host.bodyEvaluationCount() - before, 29);

    shown = false;
    host.invalidate();
    host.update();
    // Counted after the update that removes the shimmer, so that evaluation is not taken for a
    // late redraw.
    const int gone = host.bodyEvaluationCount();
    loop.advance(1s);
    EXPECT_EQ(host.bodyEvaluationCount(), gone);
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(ShimmerTest, DurationsThatAreNotPositiveAndFiniteDrawTheContentUnchanged) {
    for (double duration : {0.0, -2.4, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(duration);
        ui::ViewHost host([&] { return ShimmerViewContainer(teaser(), ShimmerViewContainer::shimmerFunction(), duration, 20, 0.8).body(); },
                          {320, 40});
        EXPECT_THAT(host.dump(), ::testing::Not(::testing::HasSubstr("layerEffect")));
        // The middle of the 320 by 40 teaser, where a band at half progress would dim it.
        EXPECT_EQ(host.render().at(160, 20).a, 255);
        EXPECT_EQ(loop.pendingTimers(), 0u);
    }
}

class ShimmerAtHalfTest : public ::testing::Test {
protected:
    // A clock whose dates leave 1.2 modulo 2.4 seconds at the start: progress 0.5.
    platform::runtime::TestLoop loop{referenceDatePlus(2.4 * 10000 + 1.2)};
};

TEST_F(ShimmerAtHalfTest, TheBandDimsTheContentToTheMinimumOpacityInTheMiddle) {
    ui::ViewHost host([] { return ShimmerViewContainer(teaser(), ShimmerViewContainer::shimmerFunction(), 2.4, 20, 0.8).body(); },
                      {320, 40});
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".layerEffect(\"shimmer\") .drawingGroup"));
    // At scale 2 each point covers two pixels, so pixel (320, 40) is the point (160, 20), the
    // centre of the teaser.
    auto bitmap = host.render(2);
    host.writePNG(::testing::TempDir() + "shimmer-half.png", 2);
    EXPECT_NEAR(bitmap.at(320, 40).a, 0.8 * 255, 1.5) << "the band's centre, at the middle";
    EXPECT_GT(bitmap.at(330, 40).a, bitmap.at(320, 40).a) << "lighter towards its edge";
    // Pixel 342 lies 11 points right of the centre, just past the band's half width of 10; pixel
    // 330 lies 5 points off, within it.
    EXPECT_EQ(bitmap.at(342, 40).a, 255) << "outside the 20-point band";
    EXPECT_EQ(bitmap.at(20, 40).a, 255);
    // Holds for colour values not multiplied by alpha; multiplied ones would read about 204 here.
    EXPECT_EQ(bitmap.at(320, 40).b, 255) << "the colour stays; only the opacity drops";
}

}  // namespace
}  // namespace Scribora::testing
