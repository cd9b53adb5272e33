/*
 * Exercises how a hosted view tree keeps, observes and changes state, from identity and observed
 * objects to lifecycle callbacks, environment, animation and layout reports. A typical test builds
 * a ViewHost from a body lambda that reads captured locals, changes them, and looks elements up by
 * identifier. Changing a captured local tells the host nothing, so such tests call invalidate;
 * writes through state bindings and to observed objects announce themselves. The fixture's loop
 * runs posted updates and supplies the clock for animations, and update brings a host up to date
 * without turning the loop.
 */
#include "platform/reactive/Published.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// Both published members report to the same owner, so an observer of the object hears of a change
// to either one. The once-per-pass test relies on this when it changes count and title together.
class Counter : public reactive::ObservableObject {
public:
    reactive::Published<int> count{*this, 0};
    reactive::Published<std::string> title{*this, "start"};
};

// The count lives in the state behind the binding, not in the button. A tap reads and writes it
// through the binding, and the next evaluation builds the label from the new value. The action
// copies the binding because it runs after the builder lambda has returned.
View counterButton() {
    return WithState<int>(0, [](Binding<int> taps) {
        return Button("Taps " + std::to_string(taps.get()), [taps] { taps.set(taps.get() + 1); }).accessibilityIdentifier("counter");
    });
}

class StateTest : public ::testing::Test {
protected:
    // As a fixture member the loop exists before a test's local hosts and outlives them.
    runtime::TestLoop loop;
};

TEST_F(StateTest, ViewStateSurvivesReevaluationAndEndsWhenItsViewLeaves) {
    bool shown = true;
    // The body reads shown by reference, so a new value takes effect at the next evaluation.
    // EmptyView holds the second place while the counter is away.
    ViewHost host([&] { return VStack({Text("header"), shown ? counterButton() : EmptyView()}); }, {200, 100});
    host.find("counter")->tap();
    host.find("counter")->tap();
    EXPECT_EQ(host.find("counter")->text, "Taps 2");
    host.invalidate();  // an unrelated re-evaluation keeps the state
    EXPECT_EQ(host.find("counter")->text, "Taps 2");

    shown = false;
    host.invalidate();
    // The counter has to be gone from an evaluated tree before it returns; this lookup confirms
    // that, and the counter that comes back starts from its initial 0 rather than 2.
    EXPECT_FALSE(host.find("counter"));
    shown = true;
    host.invalidate();
    EXPECT_EQ(host.find("counter")->text, "Taps 0");
}

TEST_F(StateTest, HoverStateChangesTheLookOnlyWhileEnabled) {
    // The shape of a styled button: a hover flag held as view state, cleared while disabled.
    bool disabled = false;
    ViewHost host([&] {
        // The hover handler copies the binding but takes disabled by reference, so it sees the
        // flag as it is when the pointer moves, not as it was when the body ran.
        return WithState<bool>(false, [&](Binding<bool> hovered) {
            return Text(hovered.get() ? "hovered" : "normal")
                .padding(8)
                .onHover([hovered, &disabled](bool inside) { hovered.set(inside && !disabled); })
                .accessibilityIdentifier("button");
        });
    }, {200, 40});
    host.find("button")->hover();
    EXPECT_EQ(host.find("button")->text, "hovered");
    disabled = true;  // becoming disabled keeps the look until the pointer moves out
    host.invalidate();
    EXPECT_EQ(host.find("button")->text, "hovered");
    // Leaving sends false and clears the flag. The hover after it sends true, but inside &&
    // !disabled is false, so the text stays normal.
    host.mouseExited();
    host.find("button")->hover();
    EXPECT_EQ(host.find("button")->text, "normal");
}

TEST_F(StateTest, IdentityKeepsStateWithItsViewAndANewIdStartsAfresh) {
    std::vector<std::string> order{"a", "b"};
    ViewHost host([&] {
        ViewList rows;
        // The id ties each count to its name instead of its row, which is what lets b carry its
        // count along when the order changes.
        for (const auto& id : order) rows.push_back(counterButton().accessibilityIdentifier(id).id(id));
        return VStack(rows);
    }, {200, 100});
    host.find("b")->tap();
    order = {"b", "a"};  // b moves first and keeps its count
    host.invalidate();
    EXPECT_EQ(host.find("b")->text, "Taps 1");
    EXPECT_EQ(host.find("a")->text, "Taps 0");
    // c takes the row where b stood with a count of 1. Its id is new, so it must not inherit that
    // count.
    order = {"c", "a"};
    host.invalidate();
    EXPECT_EQ(host.find("c")->text, "Taps 0");
}

TEST_F(StateTest, ObservedObjectsReevaluateTheBodyOncePerPass) {
    Counter model;
    ViewHost host([&] { return Text("Count " + std::to_string(model.count.get())).accessibilityIdentifier("label").observe(model); }, {200, 40});
    EXPECT_EQ(host.find("label")->text, "Count 0");
    // Taken after the first lookup, so the initial evaluation is already counted and only what the
    // changes cause is measured.
    int before = host.bodyEvaluationCount();
    // Three changes to two properties before the loop turns end in a single evaluation. It reads
    // the latest count, so the intermediate 1 is never shown.
    model.count = 1;
    model.count = 2;
    model.title = "changed";
    loop.runUntilIdle();  // the posted update
    EXPECT_EQ(host.bodyEvaluationCount(), before + 1);
    EXPECT_EQ(host.find("label")->text, "Count 2");
}

TEST_F(StateTest, AHostStopsObservingObjectsThatLeaveItsTree) {
    Counter shown, dropped;
    bool includeDropped = true;
    ViewHost host([&] {
        View v = Text("x").observe(shown);
        return includeDropped ? v.observe(dropped) : v;
    }, {100, 40});
    // This pass evaluates the body with both objects in the tree, which is the starting point for
    // dropping one.
    host.update();
    includeDropped = false;
    // The last pass still observed this object, so the change triggers the very pass that leaves
    // it out. The next change to it, to 2, must then cost no evaluation.
    dropped.count = 1;
    host.update();
    int evaluations = host.bodyEvaluationCount();
    dropped.count = 2;
    host.update();
    EXPECT_EQ(host.bodyEvaluationCount(), evaluations);
    // The remaining object is still observed: dropping one must not end the observation of the
    // other.
    shown.count = 1;
    host.update();
    EXPECT_EQ(host.bodyEvaluationCount(), evaluations + 1);
}

TEST_F(StateTest, HostLevelObservationAndPublishedBindings) {
    Counter model;
    ViewHost host([&] {
        // The toggle stores no value of its own. The getter derives it from whether the count is
        // odd, and the setter writes 1 or 0, so switching off from 3 leaves 0 and not 2.
        return Toggle("Odd", Binding<bool>([&] { return model.count.get() % 2 == 1; }, [&](bool odd) { model.count = odd ? 1 : 0; }))
            .accessibilityIdentifier("odd");
    }, {200, 40});
    // Nothing in the body calls observe, so this call is what makes the host follow the model.
    // Without it the change to 3 would go unnoticed.
    host.observe(model);
    EXPECT_EQ(host.find("odd")->value, "0");
    model.count = 3;
    EXPECT_EQ(host.find("odd")->value, "1");
    host.find("odd")->tap();
    EXPECT_EQ(model.count.get(), 0);

    // A binding made straight from a published member writes to that member, with no getter or
    // setter to spell out.
    auto title = bind(model.title);
    title.set("bound");
    EXPECT_EQ(model.title.get(), "bound");
}

TEST_F(StateTest, AppearAndDisappearFireOncePerStayInTheTree) {
    std::vector<std::string> log;
    bool shown = true;
    ViewHost host([&] {
        View row = Text("row").onAppear([&] { log.push_back("appear"); }).onDisappear([&] { log.push_back("disappear"); });
        return VStack({Text("fixed"), shown ? row : EmptyView()});
    }, {100, 60});
    host.update();
    // A second evaluation with the row still present must not log another appear; only leaving the
    // tree and coming back does.
    host.invalidate();
    host.update();
    EXPECT_THAT(log, ElementsAre("appear"));
    shown = false;
    host.invalidate();
    host.update();
    shown = true;
    host.invalidate();
    host.update();
    EXPECT_THAT(log, ElementsAre("appear", "disappear", "appear"));
}

// An appearance that closes the host's window destroys the host mid-update;
// the later callbacks of that pass must not run on freed memory.
TEST_F(StateTest, HostDestroyedByItsOwnAppearanceCallback) {
    // The host starts without a body so that the body can refer to the pointer that owns it; the
    // first appearance callback resets that pointer and so destroys the host.
    auto host = std::make_unique<ViewHost>(nullptr, Size{100, 60});
    int laterCallbacks = 0;
    host->setBody([&] {
        return VStack({Text("closes").onAppear([&] { host.reset(); }),
                       Text("after").onAppear([&] { ++laterCallbacks; })});
    });
    loop.runUntilIdle();  // the posted update
    EXPECT_EQ(host, nullptr);
    // The second text belongs to the same pass, yet its callback is dropped once the first one has
    // destroyed the host.
    EXPECT_EQ(laterCallbacks, 0);
}

TEST_F(StateTest, SizeReportsFeedStateBackIntoLayout) {
    // The measuring pattern: a hidden copy reports its size, a state keeps it,
    // and the visible part takes that size.
    ViewHost host([] {
        // The first evaluation has only the initial size to give the bar. The hidden copy then
        // reports its real size, and writing that to the state evaluates the body again with the
        // measured width. The copy's own size does not depend on the state, so the loop settles.
        return WithState<Size>({}, [](Binding<Size> measured) {
            return ZStack({
                Text("Measure me").fixedSize().hidden().onSizeChange([measured](Size s) { measured.set(s); }),
                View(Color::blue()).frame(measured.get().width, 10).accessibilityIdentifier("bar"),
            });
        });
    }, {300, 40});
    // The expected width comes from a separate host holding the same text alone, which keeps the
    // test free of font-dependent numbers.
    Size text = ViewHost([] { return Text("Measure me"); }).fittingSize();
    EXPECT_EQ(host.find("bar")->frame.width, text.width);
}

TEST_F(StateTest, EnvironmentFlowsDownAndModifiersOverrideIt) {
    // The second argument is the default, returned wherever no view above has set the key. The key
    // is declared before the host because the body refers to it by reference.
    const EnvironmentKey<std::string> greetingKey{"greeting", "hello"};
    ViewHost host([&] {
        auto reader = [&](const std::string& id) {
            // The id is captured by value: it is a parameter of the outer lambda and would be gone
            // if the reading closure ran later.
            return ReadEnvironment([&, id](const EnvironmentValues& env) {
                std::string scheme = env.colorScheme == ColorScheme::dark ? "dark" : "light";
                return Text(env.get(greetingKey) + " " + scheme + (env.isEnabled ? "" : " disabled")).accessibilityIdentifier(id);
            });
        };
        return VStack({reader("plain"), reader("custom").environment(greetingKey, std::string("hi")).colorScheme(ColorScheme::dark),
                       VStack({reader("inner")}).disabled()});
    }, {300, 100});
    EXPECT_EQ(host.find("plain")->text, "hello light");
    EXPECT_EQ(host.find("custom")->text, "hi dark");
    EXPECT_EQ(host.find("inner")->text, "hello light disabled");
    // The host's scheme reaches the readers that do not override it, so plain turns dark without a
    // change to the body.
    host.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(host.find("plain")->text, "hello dark");
}

// A menu is drawn with the style, indicator and size it inherits; the dump
// says which, and what is hidden from accessibility says so down its tree.
TEST_F(StateTest, MenusTellTheLookTheyInheritAndAccessibilityHidingReachesDown) {
    // Style and large size are set on the stack and reach both menus. The second sets its own
    // indicator and size nearer to itself, which win, while it still inherits the style.
    ViewHost host([] {
        return VStack({
                   Menu(Text("More"), {Button("One", [] {})}).accessibilityIdentifier("inherits"),
                   Menu(Text("Language"), {Button("Two", [] {})})
                       .menuIndicator(Visibility::hidden)
                       .controlSize(ControlSize::small)
                       .accessibilityIdentifier("own"),
               })
            .menuStyle(MenuStyle::borderlessButton)
            .controlSize(ControlSize::large);
    }, {200, 100});
    const std::string dump = host.dump();
    EXPECT_NE(dump.find("Menu (borderlessButton, indicator automatic, large)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Menu (borderlessButton, indicator hidden, small)"), std::string::npos) << dump;
    EXPECT_NE(dump.find(".menuIndicator(hidden)"), std::string::npos) << dump;

    ViewHost hiding([] {
        return VStack({Menu(Text("More"), {Button("One", [] {}).accessibilityIdentifier("item")})
                           .accessibilityIdentifier("menu")
                           .accessibilityHidden(),
                       Text("seen").accessibilityIdentifier("seen")});
    }, {200, 100});
    EXPECT_TRUE(hiding.find("menu")->isAccessibilityHidden);
    // The item sets no hiding of its own; it takes it from the menu around it.
    EXPECT_TRUE(hiding.find("item")->isAccessibilityHidden);
    EXPECT_FALSE(hiding.find("menu")->isHidden) << "still drawn";
    EXPECT_FALSE(hiding.find("seen")->isAccessibilityHidden);
}

TEST_F(StateTest, AnimatedChangesRunForTheirSpanOnTheClock) {
    ViewHost host([] {
        return WithState<bool>(false, [](Binding<bool> open) {
            return Button(open.get() ? "Close" : "Open", [open] {
                       // The span is the delay plus the duration, 0.22 + 0.18 = 0.40 s. The
                       // animation therefore still runs at 399 ms and has ended at exactly 400 ms.
                       withAnimation(Animation::easeIn(0.18).delay(0.22), [&] { open.set(!open.get()); });
                   })
                .accessibilityIdentifier("toggle");
        });
    }, {200, 40});
    EXPECT_FALSE(host.isAnimating());
    host.find("toggle")->tap();
    EXPECT_EQ(host.find("toggle")->text, "Close");  // the state changes at once; only its look is timed
    ASSERT_EQ(host.runningAnimations().size(), 1u);
    EXPECT_EQ(host.runningAnimations()[0], Animation::easeIn(0.18).delay(0.22));
    loop.advance(399ms);
    EXPECT_TRUE(host.isAnimating());
    loop.advance(1ms);
    EXPECT_FALSE(host.isAnimating());
}

TEST(AnimationCurveTest, ProgressFollowsItsCurveAfterTheDelay) {
    struct Case {
        Animation animation;
        double elapsedSeconds;
        double low, high;
    };
    // Each row bounds the progress instead of naming one value: tightly where the curve fixes it,
    // loosely for the eased curves. At 301.5 s a run of 1.5 s has completed exactly 201 times, so
    // progress must be 0, not 1. Autoreversing, 1.25 s is a quarter into the way back, hence 0.75.
    // A delay counts once, before the first run: 1.75 - 0.5 = 1.25 s, a quarter into the second.
    const Case cases[] = {
        {Animation::linear(1), 0.25, 0.2499, 0.2501},
        {Animation::linear(1).delay(0.5), 0.4, 0, 0},
        {Animation::linear(1).delay(0.5), 1.0, 0.4999, 0.5001},
        {Animation::easeIn(1), 0.5, 0.2, 0.4},
        {Animation::easeOut(1), 0.5, 0.6, 0.8},
        {Animation::easeInOut(1), 0.5, 0.4999, 0.5001},
        {Animation::spring(0.42, 0.86), 5, 1, 1},
        {Animation::easeOut(0.12), 0.2, 1, 1},
        // Repeated forever: each run starts over, or, autoreversing, every second one goes back.
        {Animation::linear(1.5).repeatForever(false), 1.875, 0.2499, 0.2501},
        {Animation::linear(1.5).repeatForever(false), 301.5, 0, 0.0001},
        {Animation::linear(1).repeatForever(), 1.25, 0.7499, 0.7501},
        {Animation::linear(1).repeatForever(), 2.25, 0.2499, 0.2501},
        {Animation::linear(1).delay(0.5).repeatForever(false), 1.75, 0.2499, 0.2501},
        {Animation::easeIn(1).repeatForever(false), 1.5, 0.2, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation.description());
        // Progress is asked in the clock's own duration type, so fractional seconds are converted
        // first; the cast may cut off part of a tick.
        auto elapsed = std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(c.elapsedSeconds));
        double p = c.animation.progress(elapsed);
        EXPECT_GE(p, c.low);
        EXPECT_LE(p, c.high);
    }
    // 325 ms is half of 0.65 s, so the value is half of 360. At 650 ms the animation is over: the
    // end itself no longer counts as running.
    AnimatedValue<double> rotation{0, 360, runtime::Instant{}, Animation::linear(0.65)};
    EXPECT_NEAR(rotation.valueAt(runtime::Instant{} + 325ms), 180, 1e-6);
    EXPECT_FALSE(rotation.isRunning(runtime::Instant{} + 650ms));
    // 1875 ms is one full run of 1500 ms plus 375 ms, a quarter of the next, hence 90. Repeating
    // forever, it still runs a year later.
    AnimatedValue<double> turning{0, 360, runtime::Instant{}, Animation::linear(1.5).repeatForever(false)};
    EXPECT_NEAR(turning.valueAt(runtime::Instant{} + 1875ms), 90, 1e-6);
    EXPECT_TRUE(turning.isRunning(runtime::Instant{} + std::chrono::hours(24 * 365)));
    EXPECT_EQ(Animation::linear(1.5).repeatForever(false).description(), "linear(1.5s, repeatForever)");
    EXPECT_EQ(Animation::easeIn(1).delay(0.5).repeatForever().description(),
              "easeIn(1s, delay 0.5s, repeatForever autoreversing)");
}

TEST_F(StateTest, BindingsToFieldsWriteTheWholeValueBack) {
    struct Panel {
        bool open = false;
        int row = -1;
        bool operator==(const Panel&) const = default;
    };
    Panel stored;
    // Setting one field reads the whole panel, changes that field and hands the result to the
    // setter. The second write must start from what the first one stored, or row would fall back
    // to -1.
    Binding<Panel> panel([&] { return stored; }, [&](Panel p) { stored = p; });
    panel.member(&Panel::row).set(2);
    panel.member(&Panel::open).set(true);
    EXPECT_EQ(stored, (Panel{true, 2}));
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST_F(StateTest, LayoutReportsTheFrameInHostCoordinatesAfterEveryLayout) {
    std::vector<Rect> reports;
    double width = 40;
    ViewHost host([&] {
        return VStack(HorizontalAlignment::leading, 0, {
                   View(Color::red()).frame(100, 20),
                   View(Color::blue()).frame(width, 10).onLayout([&](Rect r) { reports.push_back(r); }),
               })
            .offset(5, 0)
            .frame(200, 100, Alignment::topLeading());
    }, {200, 100});
    host.update();
    ASSERT_EQ(reports.size(), 1u);
    // x is 5 from the offset and y is 20 from the red block above, so the report is in host
    // coordinates and not relative to the stack.
    EXPECT_EQ(reports.back(), (Rect{5, 20, 40, 10}));

    // A layout that moves nothing still reports; one that resizes reports the new frame.
    host.setSize({200, 100.5});
    // Two size changes without an update between them end in a single layout, hence one more
    // report and not two, although the size is back where it began.
    host.setSize({200, 100});
    host.update();
    EXPECT_EQ(reports.size(), 2u);
    // The body captures width by reference, so the invalidate below is enough to lay the view out
    // at 60.
    width = 60;
    host.invalidate();
    host.update();
    EXPECT_EQ(reports.back(), (Rect{5, 20, 60, 10}));
}

}  // namespace
}  // namespace platform::ui
