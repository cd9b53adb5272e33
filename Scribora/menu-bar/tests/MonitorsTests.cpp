/*
 * Checks three pieces that turn system signals into published values: a throttle driven by the
 * display link, a monitor of the screen layout and a monitor of mouse clicks. Signals are sent by
 * hand or through the simulated desktop, and the test loop decides when main-loop work and frames
 * happen. For that reason many checks come in pairs, before and after the loop has moved. The
 * click tests convert between bottom-left screen coordinates and top-left ones on two displays of
 * different height.
 */
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/menu-bar/EventThrottle.hpp"
#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"
#include "Scribora/menu-bar/UserMouseMonitor.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Subject.hpp"
#include "screen-overlay/ScreenConfigurationMonitor.hpp"
#include "testing/TestScreens.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::appkit::Screen;
using platform::reactive::Unit;
using platform::ui::Point;

// One sixtieth of a second, 1,000,000,000 / 60, rounded up to a whole nanosecond so that one step
// is not shorter than a 60 Hz frame.
constexpr auto kFrame = std::chrono::nanoseconds(16'666'667);

using test_support::makeScreen;

const Screen kPrimary = makeScreen({0, 0, 1440, 900}, 1);
// Both frames have their bottom edges at 0. In top-left coordinates of the primary screen, this
// one's top therefore lies at 900 - 1080 = -180.
const Screen kRight = makeScreen({1440, 0, 1920, 1080}, 2);

class MenuBarMonitorsTest : public FocusTrackingTest {};

TEST_F(MenuBarMonitorsTest, AThrottleRunsItsActionOnceInTheFrameAfterItsSignals) {
    ScreenOverlay::DisplayLinkTimer timer;
    platform::reactive::PassthroughSubject<Unit> signals;
    auto throttle = std::make_shared<EventThrottle>();
    int runs = 0;
    EventThrottle::scheduleOnDisplayLink(throttle, [&] { ++runs; }, timer);
    // Signals only set the flag, and they do so on the main loop. The sink goes through the local
    // pointer, so no signal may be sent once the throttle is reset below.
    auto subscription = signals.publisher().receiveOnMain().sink([&](const Unit&) { throttle->tickRecorded = true; });

    loop.advance(kFrame);
    EXPECT_EQ(runs, 0);  // no signal, no run
    for (int i = 0; i < 10; ++i) signals.send(Unit{});
    loop.runUntilIdle();
    EXPECT_EQ(runs, 0);  // never from inside a signal
    loop.advance(kFrame);
    // Ten signals leave one flag set, so the frame runs the action once. The ten idle frames that
    // follow add nothing.
    EXPECT_EQ(runs, 1);
    loop.advance(10 * kFrame);
    EXPECT_EQ(runs, 1);

    // A tick recorded while the action runs is forgotten with the flag.
    throttle->tickRecorded = true;
    // Calls fire directly, without waiting for a frame, so that the action can set the flag from
    // within.
    throttle->fire([&] {
        ++runs;
        throttle->tickRecorded = true;
    });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(throttle->tickRecorded);
    loop.advance(kFrame);
    EXPECT_EQ(runs, 2);

    // A released throttle stops firing.
    throttle.reset();
    loop.advance(kFrame);
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(MenuBarMonitorsTest, EveryScreenNotificationRepublishesTheScreensOnTheMainLoop) {
    ScreenConfigurationMonitor monitor;
    std::vector<std::vector<Screen>> published;
    auto subscription = monitor.screens.sink([&](const auto& screens) { published.push_back(screens); });
    Screen::setScreens({kPrimary, kRight});
    // The one value so far came with the subscription. The new layout waits for the loop to run.
    EXPECT_EQ(published.size(), 1u);
    loop.runUntilIdle();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published.back(), (std::vector<Screen>{kPrimary, kRight}));
    for (int i = 0; i < 2; ++i) {
        platform::foundation::NotificationCenter::defaultCenter().post(
            platform::appkit::notifications::kApplicationDidChangeScreenParameters, &platform::appkit::Application::shared());
    }
    loop.runUntilIdle();
    // Two notices with unchanged screens still add two entries, 2 + 2 = 4: equal layouts are not
    // filtered out.
    EXPECT_EQ(published.size(), 4u);
    EXPECT_EQ(published.back(), (std::vector<Screen>{kPrimary, kRight}));
}

class UserMouseMonitorTest : public FocusTrackingTest {
protected:
    UserMouseMonitorTest() {
        Screen::setScreens({kPrimary, kRight});
        loop.runUntilIdle();
        // The handler is attached before the monitor starts, so it is in place for the first
        // event.
        events.setDelegate(&handler);
        events.start();
        // The window spans x 0 to 3400 and y -200 to 1000 in top-left coordinates. It covers both
        // displays, whose area runs from 0 to 3360 and from -180 to 900.
        app = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Editor", "windows": [
            {"id": "window", "frame": [0, -200, 3400, 1200], "children": [
              {"id": "field", "role": "AXTextArea", "value": "", "frame": [100, 100, 300, 200], "focused": true}]}]})"));
        simulated.activate(app);
        loop.advance(700ms);
        mouse.onMouseClick.sink([this](const auto& click) { clicks.push_back(click); }).store(subscriptions);
    }

    // Follows the field, so that the focused display is the one holding it.
    void followField() {
        // The element is looked up again on each call, so a frame changed later by a test is seen
        // on a following display frame.
        geometry.start([this] { return std::optional(named(app, "field")); });
        loop.advance(kFrame);
    }

    // The members from here to the mouse monitor are built from one another in this order, so
    // moving a declaration would hand out an object not yet constructed.
    UserEventMonitor events;
    AXMonitor accessibility{events};
    UserEventHandler handler{accessibility};
    ScreenOverlay::DisplayLinkTimer timer;
    ScreenOverlay::ScreenConfigurationMonitor screens;
    ScreenOverlay::FocusElementGeometry geometry{timer, screens};
    UserMouseMonitor mouse{handler, geometry};
    ProcessId app = 0;
    platform::reactive::CancellableSet subscriptions;
    std::vector<std::optional<Point>> clicks;
};

TEST_F(UserMouseMonitorTest, GlobalClicksAreInTopLeftCoordinatesOrThoseOfTheFocusedDisplay) {
    // The subscription delivers the initial value, which is empty because no click has happened.
    EXPECT_EQ(clicks, (std::vector<std::optional<Point>>{std::nullopt}));
    simulated.postMouseDown({400, 300});
    loop.runUntilIdle();
    // The geometry has not been started, so there is no focused display and the click keeps its
    // global coordinates.
    EXPECT_EQ(mouse.onMouseClick.get(), (Point{400, 300}));

    // The field on the second screen: that screen's top-left corner is the origin.
    simulated.setFrame(node(app, "field"), {1600, 50, 300, 200});
    followField();
    ASSERT_TRUE(geometry.focusDisplayGeometry.get());
    simulated.postMouseDown({1600, 50});
    loop.runUntilIdle();
    // The right screen's top-left corner is (1440, -180), so the click becomes (1600 - 1440, 50 +
    // 180) = (160, 230).
    EXPECT_EQ(mouse.onMouseClick.get(), (Point{160, 230}));

    // The same click again publishes again.
    simulated.postMouseDown({1600, 50});
    loop.runUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::optional<Point>>{std::nullopt, Point{400, 300}, Point{160, 230}, Point{160, 230}}));
}

TEST_F(UserMouseMonitorTest, AClickInAWindowIsMovedToTheScreenFirst) {
    platform::appkit::Window window({200, 100, 300, 200}, platform::appkit::WindowStyleMask::borderless);
    platform::appkit::Event event;
    event.type = platform::appkit::EventType::leftMouseDown;
    event.locationInWindow = {10, 20};
    event.window = &window;
    handler.onClickEvent.send({event, kPrimary});
    // The window's origin plus the location is (210, 120), measured from the bottom. From the top
    // of the 900-point primary screen that is 900 - 120 = 780. The event is sent directly, so the
    // loop need not run.
    EXPECT_EQ(mouse.onMouseClick.get(), (Point{210, 780}));

    followField();  // on the primary screen: no offset
    handler.onClickEvent.send({event, kPrimary});
    EXPECT_EQ(mouse.onMouseClick.get(), (Point{210, 780}));

    simulated.setFrame(node(app, "field"), {1600, 50, 300, 200});
    // The geometry picks up the moved field on the next frame. Without this step the click would
    // still be relative to the primary screen.
    loop.advance(kFrame);
    handler.onClickEvent.send({event, kPrimary});
    // The click itself is unchanged, but its origin is now the right screen's corner, which gives
    // (-1230, 960). Coordinates may be negative when the click is on another display.
    EXPECT_EQ(mouse.onMouseClick.get(), (Point{210 - 1440, 780 + 180}));
}

}  // namespace
}  // namespace Scribora::testing
