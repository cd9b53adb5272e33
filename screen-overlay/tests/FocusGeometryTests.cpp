/*
 * Tests how the focused element's place and selection reach their subscribers. A simulated editor
 * application supplies the elements, the tests change frames, selections or focus there, and
 * simulated time lets the display link timer pick the changes up. Screen descriptions and their
 * republishing come first, since the geometry tests build on them.
 */
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "screen-overlay/FocusElementGeometry.hpp"
#include "screen-overlay/SelectionMonitor.hpp"
#include "screen-overlay/tests/OverlayTest.hpp"

#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace ScreenOverlay::testing {
namespace {

using platform::accessibility::AXUIElement;
using platform::foundation::TextRange;
using Geometry = FocusElementGeometry::DisplayGeometry;

// The window is wider than the primary screen, so that the editor can be moved across to the
// second one. The text area and the web area both have a selection, one for each way in which
// SelectionMonitor reads it.
const nlohmann::json kEditorApp = nlohmann::json::parse(R"({
  "bundleIdentifier": "com.example.editor",
  "windows": [{"id": "window", "frame": [0, 0, 3400, 2000], "children": [
    {"id": "editor", "role": "AXTextArea", "frame": [100, 100, 400, 300], "value": "Some text to select.",
     "selectedRange": [0, 0], "focused": true},
    {"id": "page", "role": "AXWebArea", "frame": [600, 100, 400, 300], "selectedRange": [0, 0], "children": [
      {"id": "para", "role": "AXStaticText", "value": "A paragraph of a web page.", "frame": [600, 100, 400, 20]}]}
  ]}]
})");

// Both origins are given in the bottom-up global system: the top-down one starts at the frame's
// top edge, y = 0 + 1080, the bottom-up one at its bottom edge, y = 0.
TEST_F(OverlayTest, ScreenInfoHasBothSystemsOfItsScreen) {
    const ScreenInfo right(kRight);
    EXPECT_EQ(right.frame, kRight.frame);
    EXPECT_EQ(right.displayNumber, 2u);
    EXPECT_EQ(right.coordinateSystemTopDown,
              (CoordinateSystem::CoordinateSystem{{1440, 1080}, CoordinateSystem::YDirection::topDown}));
    EXPECT_EQ(right.coordinateSystemBottomUp,
              (CoordinateSystem::CoordinateSystem{{1440, 0}, CoordinateSystem::YDirection::bottomUp}));
    EXPECT_NE(right, ScreenInfo(kPrimary));
}

// The sink receives the current value on subscribing, which is the one entry counted before the
// loop runs.
TEST_F(OverlayTest, TheScreenMonitorRepublishesOnTheMainLoopAtEveryChange) {
    ScreenConfigurationMonitor monitor;
    std::vector<std::vector<ScreenInfo>> published;
    auto subscription = monitor.screens.sink([&](const auto& screens) { published.push_back(screens); });
    appkit::Screen::setScreens({kPrimary, kRight});
    EXPECT_EQ(published.size(), 1u);  // not from inside the notification
    loop.runUntilIdle();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published.back(), (std::vector<ScreenInfo>{ScreenInfo(kPrimary), ScreenInfo(kRight)}));
    // A notification with the same screens publishes them again.
    platform::foundation::NotificationCenter::defaultCenter().post(
        appkit::notifications::kApplicationDidChangeScreenParameters, &appkit::Application::shared());
    loop.runUntilIdle();
    EXPECT_EQ(published.size(), 3u);
}

class FocusGeometryTest : public OverlayTest {
protected:
    // The fixture has to be loaded before the lookup, as find() is dereferenced without a check.
    FocusGeometryTest() {
        appkit::Screen::setScreens({kPrimary, kRight, kAbove});
        pid = desktop::loadFixture(simulated, kEditorApp);
        editor = *simulated.find(pid, "editor");
    }

    desktop::ProcessId pid = 0;
    desktop::NodeId editor = 0;
    DisplayLinkTimer timer;
};

// Frames go in as top-down global coordinates, with the origin at the primary screen's top left
// corner; bounds come out relative to the top left corner of the chosen screen.
TEST_F(FocusGeometryTest, TheScreenWithTheLargestShareHoldsTheEditor) {
    ScreenConfigurationMonitor screens;
    FocusElementGeometry geometry(timer, screens);
    bool editorOpen = true;
    geometry.start([&]() -> std::optional<AXUIElement> {
        if (!editorOpen) return std::nullopt;
        return AXUIElement::forNode(editor);
    });

    struct Case {
        const char* name;
        std::optional<desktop::Rect> frame;  // none: the editor is closed
        std::optional<Geometry> geometry;
        ui::Rect bounds;
    };
    // The last two numbers are added to a global point. The right screen is 1080 high and shares
    // its bottom edge with the primary one of 900, so its top lies at 900 - 1080 = -180 and the
    // offset is 180. An editor at (1600, 50) thus lands at (160, 230). The upper screen's top lies
    // at 900 - 1800 = -900, which gives 900.
    const Geometry primary{ScreenInfo(kPrimary), {1, 0, 0}};
    const Geometry right{ScreenInfo(kRight), {1, -1440, 180}};
    const Geometry above{ScreenInfo(kAbove), {1, 0, 900}};
    const std::vector<Case> cases = {
        {"primary", desktop::Rect{100, 100, 400, 300}, primary, {100, 100, 400, 300}},
        {"second screen", desktop::Rect{1600, 50, 400, 300}, right, {160, 230, 400, 300}},
        {"spanning both, mostly right", desktop::Rect{1300, 100, 400, 300}, right, {-140, 280, 400, 300}},
        {"spanning both, mostly primary", desktop::Rect{1200, 100, 300, 300}, primary, {1200, 100, 300, 300}},
        {"above", desktop::Rect{100, -500, 300, 200}, above, {100, 400, 300, 200}},
        {"off every screen", desktop::Rect{-900, 100, 300, 200}, std::nullopt, {}},
        {"closed", std::nullopt, std::nullopt, {}},
    };
    // The spanning cases differ in their shares: x from 1300 to 1700 puts 140 points on the
    // primary screen and 260 on the right one, while 1200 to 1500 puts 240 and 60. The bounds are
    // not clipped, so the first of them starts at 1300 - 1440 = -140.
    for (const auto& c : cases) {
        editorOpen = c.frame.has_value();
        if (c.frame) simulated.setFrame(editor, *c.frame);
        // 20 ms is longer than a frame of about 16.7 ms, so at least one tick sees the new state.
        loop.advance(20ms);
        EXPECT_EQ(geometry.focusDisplayGeometry.get(), c.geometry) << c.name;
        EXPECT_EQ(geometry.editorBounds.get(), c.bounds) << c.name;
    }
}

// The counters include the value that a sink receives on subscribing. In the second that follows,
// repeated readings of the same frame add nothing.
TEST_F(FocusGeometryTest, UnchangedFramesPublishNothingAndAnUnreadableFrameGivesNone) {
    ScreenConfigurationMonitor screens;
    FocusElementGeometry geometry(timer, screens);
    geometry.start([&] { return std::optional(AXUIElement::forNode(editor)); });
    int geometries = 0, bounds = 0;
    auto a = geometry.focusDisplayGeometry.sink([&](const auto&) { ++geometries; });
    auto b = geometry.editorBounds.sink([&](const auto&) { ++bounds; });
    loop.advance(1s);
    EXPECT_EQ(geometries, 2);  // the first value, then the primary screen once
    EXPECT_EQ(bounds, 2);

    // Moving within the screen changes the bounds only.
    simulated.setFrame(editor, {120, 100, 400, 300});
    loop.advance(100ms);
    EXPECT_EQ(geometries, 2);
    EXPECT_EQ(bounds, 3);

    // The provider still answers the editor here, but reading it fails. Both values then fall back
    // to empty and do not keep the last good frame.
    simulated.injectFault(editor, "*", {desktop::FaultKind::cannotComplete, std::nullopt});
    loop.advance(100ms);
    EXPECT_EQ(geometry.focusDisplayGeometry.get(), std::nullopt);
    EXPECT_EQ(geometry.editorBounds.get(), ui::Rect{});
}

TEST_F(FocusGeometryTest, TheSelectionIsPublishedWithinATenthOfASecond) {
    SelectionMonitor monitor(timer);
    // The provider captures these two by reference, so assigning to them later moves the focus
    // without a new provider.
    std::optional<desktop::NodeId> focused = editor;
    std::string role = "AXTextArea";
    monitor.focusProvider = [&]() -> std::optional<SelectionMonitor::FocusedElement> {
        if (!focused) return std::nullopt;
        return SelectionMonitor::FocusedElement{AXUIElement::forNode(*focused), role};
    };
    int polls = 0;
    auto subscription = monitor.range.sink([&](const auto&) { ++polls; });
    // Started twice on purpose; the count at the end of the test would be 20 a second if both
    // calls registered.
    monitor.start();
    monitor.start();
    // 100 ms is one polling interval at ten polls a second, so each such step lets exactly one
    // poll see the change made before it.
    loop.advance(100ms);
    EXPECT_EQ(monitor.range.get(), (TextRange{0, 0}));

    // A caret move, then a selection, in the text area.
    simulated.setSelectedRange(editor, {5, 0});
    loop.advance(100ms);
    EXPECT_EQ(monitor.range.get(), (TextRange{5, 0}));
    simulated.setSelectedRange(editor, {5, 4});
    loop.advance(100ms);
    EXPECT_EQ(monitor.range.get(), (TextRange{5, 4}));
    EXPECT_EQ(SelectionMonitor::description(monitor.range.get()), "{5, 4}");

    // The web area selects by text markers.
    focused = *simulated.find(pid, "page");
    // The role has to change along with the element, because poll() chooses between markers and
    // characters by the role alone.
    role = "AXWebArea";
    AccessibilityExtensions::setSelectedTextMarkerRange(AXUIElement::forNode(*focused), 2, 9);
    loop.advance(100ms);
    EXPECT_EQ(monitor.range.get(), (TextRange{2, 9}));

    // No focus, no range; every poll publishes, also the same value.
    focused.reset();
    loop.advance(100ms);
    EXPECT_EQ(monitor.range.get(), std::nullopt);
    EXPECT_EQ(SelectionMonitor::description(std::nullopt), "nil");
    // Drops the counts from the subscription and the earlier steps, so that only the next second
    // is measured.
    polls = 0;
    loop.advance(1s);
    EXPECT_EQ(polls, 10);
}

}  // namespace
}  // namespace ScreenOverlay::testing
