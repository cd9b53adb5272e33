/*
 * Drives view hosts on a virtual clock to check what changes over time: animations, transitions,
 * timelines, preferences, geometry readers, and the pixels of shader effects and masks. The usual
 * path is to change a captured variable, call invalidate() so that the host knows its tree is out
 * of date, call update() to evaluate it, and then advance the loop before looking at the dump, the
 * running animations or a rendered bitmap. The build closures capture locals by reference, so
 * those locals are declared before the host. No real time passes, so durations can be checked to
 * the millisecond.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/GeometryReader.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/TimelineView.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace platform::ui {
namespace {

using namespace std::chrono_literals;

// Hosts are not handed the loop, yet advance() moves their animations and timers. As a fixture
// member it is built before the test body and outlives the hosts, which are locals there.
class EffectsTimelineTest : public ::testing::Test {
protected:
    runtime::TestLoop loop;
};

std::vector<std::string> descriptions(const std::vector<Animation>& animations) {
    std::vector<std::string> out;
    for (const auto& a : animations) out.push_back(a.description());
    return out;
}

TEST_F(EffectsTimelineTest, AnAnimatedValueStartsItsAnimationOnlyWhenTheValueChanges) {
    int value = 0;
    // While false it holds the blue view's value at 0, whatever `value` is.
    bool withNone = false;
    ViewHost host([&] {
        return VStack({
            View(Color::red()).opacity(value).animation(Animation::easeOut(0.12), value),
            View(Color::blue()).animation(std::nullopt, value * int(withNone)),
        });
    }, {100, 100});
    host.update();
    EXPECT_FALSE(host.isAnimating()) << "the first evaluation has nothing to animate from";

    host.invalidate();
    host.update();
    EXPECT_FALSE(host.isAnimating()) << "an equal value starts nothing";

    value = 1;
    // Both views now change from 0 to 1 in one evaluation, but the blue one has no animation, so a
    // single entry is expected below.
    withNone = true;
    host.invalidate();
    host.update();
    EXPECT_THAT(descriptions(host.runningAnimations()), ::testing::ElementsAre("easeOut(0.12s)"));
    // 130 ms is just past the 0.12 s duration.
    loop.advance(130ms);
    EXPECT_FALSE(host.isAnimating());
}

// A repeated animation never ends by itself: it runs until the next change
// of its value, or until its view leaves the tree, and the dump tells how
// far into its run it is.
TEST_F(EffectsTimelineTest, AnAnimationRepeatedForeverRunsUntilItsValueChangesOrItsViewGoes) {
    const auto turning = Animation::linear(1.5).repeatForever(false);
    bool spinning = false;
    bool shown = true;
    ViewHost host([&] {
        if (!shown) return EmptyView();
        return View(Color::red())
            .rotationEffect(Angle::degrees(spinning ? 360 : 0))
            .animation(spinning ? std::optional(turning) : std::nullopt, spinning)
            .frame(20, 20);
    }, {100, 100});
    host.update();
    const auto turn = [&](bool on) {
        spinning = on;
        host.invalidate();
        host.update();
    };

    turn(true);
    // 375 ms of a 1.5 s run is a quarter of it, hence 0.25 in the dump. The rotation is printed
    // with its target of 360 degrees, and the progress stands beside the animation.
    loop.advance(375ms);
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".rotation(360deg) .animation(linear(1.5s, repeatForever) at 0.25)"));
    // Ten minutes are 600 s, exactly 400 runs of 1.5 s, so they leave the position unchanged; the
    // extra 750 ms adds half a run to 0.25 and gives 0.75.
    loop.advance(std::chrono::minutes(10) + 750ms);
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".animation(linear(1.5s, repeatForever) at 0.75)"));
    EXPECT_THAT(descriptions(host.runningAnimations()), ::testing::ElementsAre("linear(1.5s, repeatForever)"));

    // A change without an animation stops it at once.
    turn(false);
    EXPECT_FALSE(host.isAnimating());
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".rotation(0deg) .animation(none) "));

    // Started again so that an animation is running when the view is removed.
    turn(true);
    EXPECT_TRUE(host.isAnimating());
    shown = false;
    host.invalidate();
    host.update();
    EXPECT_FALSE(host.isAnimating()) << "the view is gone, and its animation with it";
}

TEST_F(EffectsTimelineTest, AGeometryReaderGivesItsContentTheOfferedSize) {
    std::vector<Size> seen;
    ViewHost host([&] {
        return GeometryReader([&](const GeometryProxy& proxy) {
                   seen.push_back(proxy.size);
                   return Text("x");
               })
            .frame(120, 30);
    }, {200, 100});
    host.update();
    ASSERT_FALSE(seen.empty());
    // The content is first built before layout has given the reader a size, so it sees zero. It is
    // built again within the same update() with the 120x30 of the frame, not the 200x100 of the
    // host. Content must therefore cope with an empty size.
    EXPECT_EQ(seen.front(), (Size{0, 0}));
    EXPECT_EQ(seen.back(), (Size{120, 30}));
}

TEST_F(EffectsTimelineTest, AGeometryReaderThatLeavesAndComesBackIsGivenItsSizeAgain) {
    bool shown = true;
    Size latest;
    ViewHost host([&] {
        return VStack({shown ? GeometryReader([&](const GeometryProxy& proxy) {
                                   latest = proxy.size;
                                   return Text("x");
                               }).frame(120, 30)
                             : Text("gone")});
    }, {200, 100});
    // Present, absent, present again. The third pass creates a new reader whose content may first
    // be built with a zero size, which would overwrite the 120x30 left in `latest` by the first
    // pass.
    for (bool show : {true, false, true}) {
        shown = show;
        host.invalidate();
        host.update();
        // Runs whatever the first update() queued on the loop; the second update() then takes in
        // its results.
        loop.runUntilIdle();
        host.update();
    }
    EXPECT_EQ(latest, (Size{120, 30})) << "a new reader at the old place is told its size, not left at zero";
}

// Starts from 0 and keeps the larger of the value so far and the next report.
inline const PreferenceKey<double> widestKey{"widest", 0, [](double& value, const double& next) { value = std::max(value, next); }};
// Given no combining function, so the default applies: a later report replaces the earlier one.
inline const PreferenceKey<int> lastKey{"last", 0};

TEST_F(EffectsTimelineTest, AContainerHearsTheCombinedPreferenceOfEverythingInsideWhenItChanges) {
    double extra = 40;
    std::vector<double> widest;
    std::vector<int> last;
    ViewHost host([&] {
        return VStack({
                   Text("a").preference(widestKey, 30.0).preference(lastKey, 1),
                   Text("b").hidden().preference(widestKey, extra),  // hidden views report too
                   View(Color::clear()).background(View(Color::clear()).preference(lastKey, 2)),
               })
            .onPreferenceChange(widestKey, [&](const double& v) { widest.push_back(v); })
            .onPreferenceChange(lastKey, [&](const int& v) { last.push_back(v); });
    }, {100, 100});
    host.update();
    // The reports are 30 and 40, and the greater is told once, not one call per report.
    EXPECT_THAT(widest, ::testing::ElementsAre(40.0));
    // The 2 comes from a view inside a background, so backgrounds report as well, and here after
    // the first text's 1.
    EXPECT_THAT(last, ::testing::ElementsAre(2)) << "the later report replaces the earlier";

    host.invalidate();
    host.update();
    EXPECT_EQ(widest.size(), 1u) << "an unchanged value is not told again";
    // The reports become 30 and 10, so the maximum falls from 40 to 30 and the action runs a
    // second time.
    extra = 10;
    host.invalidate();
    host.update();
    EXPECT_THAT(widest, ::testing::ElementsAre(40.0, 30.0));
}

TEST_F(EffectsTimelineTest, TransitionsRunWithTheAnimationOfTheChangeThatInsertsOrRemovesTheView) {
    auto shown = std::make_shared<bool>(false);
    auto t = Transition::move(Edge::trailing).combined(Transition::opacity());
    ViewHost host([&] {
        return HStack({*shown ? Text("extra").transition(t) : EmptyView(), Text("always")});
    }, {200, 40});
    host.update();

    // invalidate() belongs inside the block: update() runs after withAnimation has returned, so
    // the change must already have been tied to its animation by then.
    withAnimation(Animation::easeInOut(0.3), [&] {
        *shown = true;
        host.invalidate();
    });
    host.update();
    auto running = host.runningTransitions();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running[0].isInsertion);
    EXPECT_EQ(running[0].transition.description(), "move(trailing)+opacity");
    EXPECT_EQ(running[0].animation, Animation::easeInOut(0.3));
    // 10 ms beyond the 0.3 s of the insertion.
    loop.advance(310ms);
    EXPECT_TRUE(host.runningTransitions().empty());

    *shown = false;  // without an animation: gone at once
    host.invalidate();
    host.update();
    EXPECT_TRUE(host.runningTransitions().empty());
    EXPECT_FALSE(host.findText("extra"));

    withAnimation(Animation::linear(0.2), [&] {
        *shown = true;
        host.invalidate();
    });
    host.update();
    // The clock has not moved since the insertion began, so the removal starts while that is still
    // running.
    withAnimation(Animation::linear(0.2), [&] {
        *shown = false;
        host.invalidate();
    });
    host.update();
    running = host.runningTransitions();
    // Both transitions are listed, the insertion first and the removal after it.
    ASSERT_EQ(running.size(), 2u);
    EXPECT_FALSE(running[1].isInsertion);
}

TEST_F(EffectsTimelineTest, ATimelineEvaluatesAtMostOncePerIntervalWhileHostedAndStopsWhenItLeaves) {
    int evaluations = 0;
    bool present = true;
    std::vector<runtime::WallTime> dates;
    ViewHost host([&] {
        if (!present) return EmptyView();
        return TimelineView(TimelineSchedule::animation(1.0 / 30), [&](const TimelineContext& context) {
            ++evaluations;
            dates.push_back(context.date);
            return Text("tick");
        });
    }, {100, 40});
    host.update();
    for (int step = 0; step < 100; ++step) loop.advance(10ms);  // one second in small steps
    // One second holds 30 intervals of 1/30 s, and the first evaluation in update() can bring the
    // count to 31. The lower bound leaves room for one fewer.
    EXPECT_GE(evaluations, 29);
    EXPECT_LE(evaluations, 31);
    // An interval is about 33.3 ms, so the last date seen is at most that old, rounded up to 34.
    EXPECT_LE(loop.virtualClock().wallNow() - dates.back(), 34ms) << "the content sees the clock's date";

    present = false;
    host.invalidate();
    host.update();
    int atRemoval = evaluations;
    loop.advance(1s);
    EXPECT_EQ(evaluations, atRemoval);
    // The timer itself has to be gone; one that fired without evaluating would still keep the loop
    // busy.
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(EffectsTimelineTest, APausedTimelineSchedulesNothing) {
    int evaluations = 0;
    ViewHost host([&] {
        // The second argument pauses the schedule. Unpaused, the second below would span ten
        // intervals of 0.1 s; here the evaluation made by update() remains the only one.
        return TimelineView(TimelineSchedule::animation(0.1, true), [&](const TimelineContext&) {
            ++evaluations;
            return Text("still");
        });
    }, {100, 40});
    host.update();
    loop.advance(1s);
    EXPECT_EQ(evaluations, 1);
}

TEST_F(EffectsTimelineTest, ReferenceDateSecondsCountFromTheFirstOf2001) {
    using namespace std::chrono;
    // Adds seconds to a calendar day in UTC and converts the sum to the resolution of the wall
    // clock.
    auto at = [](sys_days day, seconds s) { return time_point_cast<runtime::WallTime::duration>(day + s); };
    EXPECT_DOUBLE_EQ(timeIntervalSinceReferenceDate(at(sys_days{year{2001} / January / 1}, 0s)), 0);
    // One day of 86400 s plus 12 s; dates before the reference come out negative, as the next
    // check shows.
    EXPECT_DOUBLE_EQ(timeIntervalSinceReferenceDate(at(sys_days{year{2001} / January / 2}, 12s)), 86412);
    EXPECT_DOUBLE_EQ(timeIntervalSinceReferenceDate(at(sys_days{year{2000} / December / 31}, 0s)), -86400);
}

TEST_F(EffectsTimelineTest, ALayerEffectShadesEveryPixelWithItsPositionAndTheBounds) {
    // The default library is shared, so the function stays registered after this test; the "test."
    // prefix keeps its name apart from others.
    ShaderLibrary::defaultLibrary().add("test.leftHalfClear", [](Point position, RGBA color, std::span<const ShaderValue> args) {
        // Arguments arrive in the order given at the call: the bounds that BoundingRectArgument
        // stands for, then the 0.5. std::get throws if that order or a type changes. For a width
        // of 40 the cut lies at 20.
        Rect bounds = std::get<Rect>(args[0]);
        float cut = std::get<float>(args[1]);
        if (position.x < bounds.width * cut) color.a = 0;
        return color;
    });
    auto shader = ShaderLibrary::defaultLibrary()["test.leftHalfClear"](
        {BoundingRectArgument{}, 0.5f});
    ViewHost host([&] {
        return HStack(VerticalAlignment::center, 0, {
            View(Color::red()).frame(40, 20).layerEffect(shader, 0),
            View(Color::blue()).frame(40, 20).layerEffect(ShaderLibrary::defaultLibrary()["no.such.function"]({}), 0),
            View(Color::green()).frame(40, 20).layerEffect(shader, 0, false),
        }).drawingGroup();
    }, {120, 20});
    // At scale 2 a pixel is half a point. The views begin at points 0, 40 and 80, so pixel 10 is
    // point 5, left of the first cut, and pixel 70 is point 35, right of it. Pixels 90 and 170 are
    // points 45 and 85, in the left halves of the other two views, which a working effect would
    // have cleared.
    auto bitmap = host.render(2);
    EXPECT_EQ(bitmap.at(10, 20).a, 0) << "left half of the first view cleared";
    EXPECT_EQ(bitmap.at(70, 20).a, 255);
    EXPECT_EQ(bitmap.at(90, 20).a, 255) << "an unknown function leaves the content";
    EXPECT_EQ(bitmap.at(170, 20).a, 255) << "a disabled effect leaves the content";
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".layerEffect(\"test.leftHalfClear\")"));
}

// A mask lets its view through where it is opaque, at its alignment, and an
// animated change of an offset inside it moves it on the clock: here a bar
// 20 points high slides down over a 100-point column in one second.
TEST_F(EffectsTimelineTest, AMaskShowsItsViewWhereItIsOpaqueAndMovesWithAnAnimatedOffset) {
    bool down = false;
    ViewHost host([&] {
        return View(Color::red())
            .frame(40, 100)
            .mask(View(Color::whiteColor())
                      .frame(40, 20)
                      .offset(0, down ? 80 : 0)
                      .animation(down ? std::optional(Animation::linear(1)) : std::nullopt, down),
                  Alignment::top())
            .accessibilityIdentifier("masked");
    }, {40, 100});
    // Renders anew on each call, so it sees the mask where the clock has brought it. The first
    // call comes without an update() before it.
    const auto alphaAt = [&](double y) { return int(host.render().at(20, int(y)).a); };
    EXPECT_EQ(alphaAt(10), 255) << "inside the mask";
    EXPECT_EQ(alphaAt(50), 0) << "outside it, at the top alignment";
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".mask"));
    EXPECT_THAT(host.dump(), ::testing::HasSubstr("mask: Color #FFFFFFFF [0,0 40x20]"));
    EXPECT_EQ(host.findAll({}).size(), 1u) << "the mask is no element of its own";

    down = true;
    host.invalidate();
    host.update();
    // Half of the second moves the offset from 0 to 40, so the 20-point bar covers 40 to 60: y 50
    // shows and y 10 does not.
    loop.advance(500ms);
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".offset(0,40)"));
    EXPECT_EQ(alphaAt(10), 0) << "half way the bar has left the top";
    EXPECT_EQ(alphaAt(50), 255);
    // 1.1 s in total, past the end: the offset stays at 80 and the bar covers 80 to 100.
    loop.advance(600ms);
    EXPECT_EQ(alphaAt(50), 0);
    EXPECT_EQ(alphaAt(90), 255) << "at the end it rests at the bottom";
    EXPECT_THAT(host.dump(), ::testing::HasSubstr(".offset(0,80)"));

    // A change that comes without an animation jumps.
    down = false;
    host.invalidate();
    host.update();
    // Read without advancing the clock, so the bar must already be back at offset 0.
    EXPECT_EQ(alphaAt(10), 255);
}

}  // namespace
}  // namespace platform::ui
