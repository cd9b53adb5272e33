/*
 * Runs the whole overlay over a simulated application and checks its windows, their content and
 * who receives the mouse. The fixture sets up two screens, the application below and a counter for
 * clicks that the overlay does not take. Tests then start the overlay with content, change
 * screens, state or pointer, and let the loop run idle before they look at the result. Windows
 * pass the mouse through unless the pointer is over a view reported as active.
 */
#include "screen-overlay/OverlayEnvironment.hpp"
#include "screen-overlay/ScreenOverlay.hpp"
#include "screen-overlay/tests/OverlayTest.hpp"

#include "platform/reactive/Published.hpp"

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace ScreenOverlay::testing {
namespace {

// In top-down coordinates this window reaches from (0, -900) to (3400, 1100) and so lies under all
// of the primary and the right screen. A click that the overlay lets through on either one lands
// in this application.
const nlohmann::json kAppBelow = nlohmann::json::parse(R"({
  "bundleIdentifier": "com.example.below",
  "windows": [{"id": "window", "frame": [0, -900, 3400, 2000], "children": [
    {"id": "editor", "role": "AXTextArea", "frame": [100, 100, 400, 300], "value": "Text", "focused": true}]}]
})");

// The top-down global point (accessibility coordinates) of a point of an
// overlay window's content.
desktop::Point globalPoint(const OverlayWindow& window, ui::Point content) {
    // Window frames count y upwards from the primary screen's bottom edge, accessibility points
    // downwards from its top edge, so the primary height turns one into the other. Content point
    // (120, 110) on the right screen becomes x = 1440 + 120 = 1560 and y = 900 - 1080 + 110 = -70.
    // The first screen in the list has to be the primary one, and the list must not be empty.
    const double primaryHeight = appkit::Screen::screens().front().frame.height;
    return {window.frame().x + content.x, primaryHeight - window.frame().maxY() + content.y};
}

class ScreenOverlayTest : public OverlayTest {
protected:
    ScreenOverlayTest() {
        appkit::Screen::setScreens({kPrimary, kRight});
        desktop::loadFixture(simulated, kAppBelow);
        // A global monitor sees only events that go to other applications, so this counts the
        // clicks that passed through the overlay.
        clickMonitor = appkit::Event::addGlobalMonitorForEvents(
            appkit::eventMask(appkit::EventType::leftMouseDown), [this](const appkit::Event&) { ++clicksBelow; });
    }
    ~ScreenOverlayTest() override {
        // The handler captures this fixture, so it has to be gone before the members it counts in.
        if (clickMonitor) appkit::Event::removeMonitor(*clickMonitor);
    }

    // Starts the overlay with two pieces of content: a text that names the screen of its window,
    // and two tappable views of which only the first is reported as active. The focus provider
    // answers none, as these tests need no editor.
    void start() {
        overlay.start("Scribora", [] { return std::nullopt; },
                      {
                          [] {
                              return ui::ReadEnvironment([](const ui::EnvironmentValues& environment) {
                                  const auto& screen = environment.get(overlayScreenKey);
                                  return ui::Text("screen " + std::to_string(screen.displayNumber))
                                      .accessibilityIdentifier("screen");
                              });
                          },
                          [this] {
                              auto area = [this](const char* id, bool active) {
                                  return reportsFrameToOverlay(ui::View(ui::Color::red())
                                                                   .frame(40, 20)
                                                                   .onTapGesture([this, id] { taps.push_back(id); })
                                                                   .onHover([this, id](bool inside) {
                                                                       // Only entering is recorded; leaving a view adds no
                                                                       // entry.
                                                                       if (inside) hovers.push_back(id);
                                                                   })
                                                                   .accessibilityIdentifier(id),
                                                               active);
                              };
                              // The padding and the spacing fix the places that the tests click
                              // at: the active view covers (100, 100) to (140, 120), and the
                              // inactive one starts 20 points below it, at (100, 140) to (140,
                              // 160).
                              return ui::VStack(ui::HorizontalAlignment::leading, 20,
                                                {area("active", true), area("inactive", false)})
                                  .padding(ui::EdgeInsets{100, 100, 0, 0});
                          },
                      });
        loop.runUntilIdle();
    }

    // Moves the pointer to a point of the window's content and clicks there.
    void clickAt(const OverlayWindow& window, ui::Point content) {
        // The move comes first and the loop runs after it, because a window decides from the
        // pointer's place whether it takes the mouse. With the press sent right away, the window
        // would still have the setting from the previous place.
        const auto point = globalPoint(window, content);
        simulated.postMouseMoved(point);
        loop.runUntilIdle();
        simulated.postMouseDown(point);
        simulated.postMouseUp(point);
        loop.runUntilIdle();
    }

    // The order matters: geometry refers to timer and screens, and overlay to screens and
    // geometry. Members are built from top to bottom and destroyed in reverse, so each one
    // outlives those that use it.
    ScreenConfigurationMonitor screens;
    DisplayLinkTimer timer;
    FocusElementGeometry geometry{timer, screens};
    ScreenOverlay overlay{screens, geometry};
    std::optional<appkit::EventMonitorToken> clickMonitor;
    int clicksBelow = 0;
    std::vector<std::string> taps;
    std::vector<std::string> hovers;
};

// The windows must not disturb the work below them: they float above normal windows, show on all
// spaces, cannot become key and start out ignoring the mouse.
TEST_F(ScreenOverlayTest, OneTransparentFloatingWindowCoversEachScreen) {
    start();
    ASSERT_EQ(overlay.windows().size(), 2u);
    EXPECT_EQ(overlay.primaryScreen(), ScreenInfo(kPrimary));
    for (const auto& window : overlay.windows()) {
        EXPECT_EQ(window->frame(), window->overlayScreen().frame);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isOpaque);
        EXPECT_FALSE(window->hasShadow);
        EXPECT_EQ(window->backgroundColor, ui::Color::clear());
        EXPECT_GT(window->level(), appkit::WindowLevel(appkit::WindowLevel::normal));
        EXPECT_TRUE(window->collectionBehavior().contains(appkit::WindowCollectionBehavior::canJoinAllSpaces));
        EXPECT_TRUE(window->styleMask().contains(appkit::WindowStyleMask::nonactivatingPanel));
        EXPECT_FALSE(window->canBecomeKeyWindow());
        EXPECT_TRUE(window->ignoresMouseEvents);
        EXPECT_EQ(window->title, "Scribora");
    }
    EXPECT_EQ(overlay.windows()[0]->frame(), kPrimary.frame);
    EXPECT_EQ(overlay.windows()[1]->frame(), kRight.frame);
    // Each copy of the content reads its own screen.
    EXPECT_EQ(overlay.windows()[0]->host().find("screen")->text, "screen 1");
    EXPECT_EQ(overlay.windows()[1]->host().find("screen")->text, "screen 2");
}

// The primary screen is the first of the list, so it changes to the right one when only that is
// left.
TEST_F(ScreenOverlayTest, AddingAndRemovingAScreenRebuildsTheWindows) {
    start();
    // A weak pointer shows that the old window is really released; a shared one would keep it
    // alive.
    std::weak_ptr<OverlayWindow> before = overlay.windows()[0];
    appkit::Screen::setScreens({kPrimary, kRight, kAbove});
    loop.runUntilIdle();
    ASSERT_EQ(overlay.windows().size(), 3u);
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(overlay.windows()[2]->frame(), kAbove.frame);
    EXPECT_EQ(overlay.windows()[2]->host().find("screen")->text, "screen 3");

    appkit::Screen::setScreens({kRight});
    loop.runUntilIdle();
    ASSERT_EQ(overlay.windows().size(), 1u);
    EXPECT_EQ(overlay.primaryScreen(), ScreenInfo(kRight));

    // Without any screen: the zero screen, and no window.
    appkit::Screen::setScreens({});
    loop.runUntilIdle();
    EXPECT_TRUE(overlay.windows().empty());
    EXPECT_EQ(overlay.primaryScreen(), ScreenInfo{});
    EXPECT_EQ(overlay.primaryScreen().frame, ui::Rect{});
}

TEST_F(ScreenOverlayTest, OnlyActiveReportedViewsTakeTheMouse) {
    start();
    for (const auto& window : overlay.windows()) {
        // Frames are relative to each window's content, so both screens report the same rectangle,
        // and only the active view is in it.
        EXPECT_EQ(window->interactiveAreas().activeFrames(), (std::vector<ui::Rect>{{100, 100, 40, 20}}));
    }
    // These references hold only while the screens stay the same, since a change of screens
    // replaces the windows.
    const auto& primary = *overlay.windows()[0];
    const auto& right = *overlay.windows()[1];

    // On the reported view, after the pointer moved onto it: its tap handler.
    clickAt(primary, {120, 110});
    EXPECT_FALSE(primary.ignoresMouseEvents);
    EXPECT_EQ(hovers, (std::vector<std::string>{"active"}));
    EXPECT_EQ(taps, (std::vector<std::string>{"active"}));
    EXPECT_EQ(clicksBelow, 0);

    // Beside it, and on the inactive one: the application below.
    clickAt(primary, {180, 110});
    EXPECT_TRUE(primary.ignoresMouseEvents);
    clickAt(primary, {120, 150});
    EXPECT_EQ(taps, (std::vector<std::string>{"active"}));
    EXPECT_EQ(clicksBelow, 2);

    // The second screen's copy takes the mouse at its own place.
    clickAt(right, {120, 110});
    EXPECT_FALSE(right.ignoresMouseEvents);
    EXPECT_TRUE(primary.ignoresMouseEvents);
    EXPECT_EQ(taps, (std::vector<std::string>{"active", "active"}));
    EXPECT_EQ(clicksBelow, 2);
}

// isVisible switches whether the view is reported as active, isShown whether it is in the content
// at all.
struct CursorState : platform::reactive::ObservableObject {
    platform::reactive::Published<bool> isVisible{*this, false};
    platform::reactive::Published<bool> isShown{*this, true};
};

TEST_F(ScreenOverlayTest, AnAreaFollowsItsViewWithoutThePointerMoving) {
    CursorState state;
    overlay.start("Scribora", [] { return std::nullopt; },
                  {[this, &state] {
                      // The empty branch observes the state too, so that the content keeps
                      // following it while the view is gone.
                      if (!state.isShown.get()) return ui::EmptyView().observe(state);
                      return reportsFrameToOverlay(ui::View(ui::Color::red())
                                                       .frame(8, 8)
                                                       .onTapGesture([this] { taps.push_back("cursor"); }),
                                                   state.isVisible.get())
                          .padding(ui::EdgeInsets{50, 50, 0, 0})
                          .observe(state);
                  }});
    loop.runUntilIdle();
    const auto& primary = *overlay.windows()[0];
    // (54, 54) is inside the view, which covers (50, 50) to (58, 58). The window still ignores the
    // mouse because the view is not active yet, and the pointer then rests there while the state
    // changes.
    simulated.postMouseMoved(globalPoint(primary, {54, 54}));
    loop.runUntilIdle();
    EXPECT_TRUE(primary.ignoresMouseEvents);

    // Becoming visible under a resting pointer takes the mouse at once.
    state.isVisible.set(true);
    loop.runUntilIdle();
    EXPECT_FALSE(primary.ignoresMouseEvents);
    EXPECT_EQ(primary.interactiveAreas().activeFrames(), (std::vector<ui::Rect>{{50, 50, 8, 8}}));
    state.isVisible.set(false);
    loop.runUntilIdle();
    EXPECT_TRUE(primary.ignoresMouseEvents);

    // A view that leaves the content takes its area with it.
    state.isVisible.set(true);
    loop.runUntilIdle();
    state.isShown.set(false);
    loop.runUntilIdle();
    EXPECT_TRUE(primary.interactiveAreas().activeFrames().empty());
    EXPECT_TRUE(primary.ignoresMouseEvents);
    // The new point is inside the old area as well, so a leftover rectangle would show up as a
    // window that takes the mouse again.
    simulated.postMouseMoved(globalPoint(primary, {55, 55}));
    loop.runUntilIdle();
    EXPECT_TRUE(primary.ignoresMouseEvents);
}

// A plain host has no overlay window to report to; the wrapped button must still be found and must
// receive its tap.
TEST_F(ScreenOverlayTest, OutsideAnOverlayWindowAReportingViewIsUnchanged) {
    int taps = 0;
    ui::ViewHost host([&] { return reportsFrameToOverlay(ui::Button("Go", [&] { ++taps; }).accessibilityIdentifier("go"), true); },
                      {100, 40});
    ASSERT_TRUE(host.find("go"));
    EXPECT_TRUE(host.find("go")->tap());
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace ScreenOverlay::testing
