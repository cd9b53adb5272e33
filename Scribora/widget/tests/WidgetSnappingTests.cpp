/*
 * Checks how a WidgetSnappingController turns an editor's frame into a resting place for the
 * widget. The tests set the screen, editor and widget frames by hand, call the controller and read
 * the results from the fixture's geometry and state. Four corner rectangles come from the editor's
 * frame and are moved onto the screen, and the nearest one becomes state.snapTargetIndex. Ending a
 * drag stores that index for the focused application and asks for a move through widgetSnapFrame;
 * restoring turns a stored index back into a position. A setting that a test stores must be in
 * place before makeSnapping() builds the controller.
 */
#include "Scribora/widget/WidgetSnappingViews.hpp"
#include "Scribora/widget/WidgetSnappingWindow.hpp"
#include "Scribora/widget/tests/WidgetTestSupport.hpp"
#include "platform/ui/TreeDump.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Scribora::testing {
namespace {

using platform::foundation::PropertyValue;
using Rect = ui::Rect;

// Coordinates run bottom-up: the left and right edges are x 200 and 600, the bottom and top edges
// y 300 and 400.
constexpr Rect kEditor{200, 300, 400, 100};

using WidgetSnappingTest = WidgetTest;

// A rectangle is the 96 x 24 pill plus 8 points on every side, hence 112 x 40. Without that margin
// the pill stands on the editor's top or bottom edge: 392 + 8 = 400 and 292 + 8 = 300. On the left
// the pill ends at the editor's edge, 96 + 8 + 96 = 200; on the right its centre lies on the edge,
// 544 + 56 = 600.
TEST_F(WidgetSnappingTest, TheFourPointsSitAtTheEditorsCornersAndAreMovedOntoTheScreen) {
    const auto rects = WidgetSnappingController::widgetSnapRects({96, 24}, kEditor);
    const std::array<Rect, 4> expected{Rect{96, 392, 112, 40}, Rect{544, 392, 112, 40}, Rect{96, 292, 112, 40},
                                       Rect{544, 292, 112, 40}};
    EXPECT_EQ(rects, expected);

    auto& snapping = makeSnapping();
    geometry.screenFrame = kScreenFrame;
    // This editor is far enough from the screen's edges that clamping changes nothing.
    EXPECT_EQ(snapping.clampedSnapRects(kEditor), expected);

    // A rectangle less than 48 points from the screen's left edge goes to 64: 151 - 104 = 47
    // moves, 152 - 104 = 48 stays. At the other edges it ends 16 points inside: 1440 - 112 - 16 =
    // 1312 and 900 - 40 - 16 = 844. The last screen starts at x 1440, so its result is 1440 + 64,
    // measured from that screen and not from zero.
    const struct {
        const char* name;
        Rect screen;
        Rect editor;
        std::size_t index;
        ui::Point origin;
    } cases[] = {
        {"editor at the left edge", kScreenFrame, {0, 300, 400, 100}, 0, {64, 392}},
        {"point 47 from the left edge", kScreenFrame, {151, 300, 400, 100}, 2, {64, 292}},
        {"point 48 from the left edge stays", kScreenFrame, {152, 300, 400, 100}, 2, {48, 292}},
        {"editor at the right edge", kScreenFrame, {1040, 300, 400, 100}, 1, {1312, 392}},
        {"editor at the bottom", kScreenFrame, {200, 0, 400, 100}, 3, {544, 16}},
        {"editor at the top", kScreenFrame, {200, 800, 400, 100}, 0, {96, 844}},
        {"a screen right of the primary", {1440, 0, 1920, 1080}, {1440, 300, 400, 100}, 0, {1504, 392}},
    };
    for (const auto& c : cases) {
        geometry.screenFrame = c.screen;
        const Rect clamped = snapping.clampedSnapRects(c.editor)[c.index];
        EXPECT_EQ(clamped.origin(), c.origin) << c.name;
        // Clamping moves a rectangle but must not shrink it.
        EXPECT_EQ(clamped.size(), (ui::Size{112, 40})) << c.name;
    }
}

// The widget's centre is compared with the four centres. At (376, 412) points 0 and 1 are both 224
// away: the current index wins if it is one of the two, otherwise the lower index is taken, as
// with 3 current.
TEST_F(WidgetSnappingTest, TheTargetIsTheNearestPointAndATieKeepsTheCurrentOne) {
    auto& snapping = makeSnapping();
    geometry.screenFrame = kScreenFrame;
    geometry.editorFrame = kEditor;
    // Centres: 0 (152, 412), 1 (600, 412), 2 (152, 312), 3 (600, 312).
    const struct {
        const char* name;
        std::int64_t current;
        ui::Point center;
        std::int64_t expected;
    } cases[] = {
        {"near the top left", 3, {160, 420}, 0},
        {"near the bottom right", 0, {590, 300}, 3},
        {"between 0 and 1, on 1", 1, {376, 412}, 1},
        {"between 0 and 1, on 3", 3, {376, 412}, 0},
        {"an index out of range counts as 3", 9, {600, 312}, 3},
        {"a negative index, near the bottom left", -1, {150, 310}, 2},
    };
    for (const auto& c : cases) {
        state.snapTargetIndex = c.current;
        // Steps back half of 112 x 40 to get the frame that has the wanted centre.
        snapping.updateSnapTarget(Rect{c.center.x - 56, c.center.y - 20, 112, 40});
        EXPECT_EQ(state.snapTargetIndex.get(), c.expected) << c.name;
    }
}

TEST_F(WidgetSnappingTest, AFinishedDragStoresTheCornerEveryTimeAndGlidesThere) {
    auto& snapping = makeSnapping();
    geometry.screenFrame = kScreenFrame;
    geometry.editorFrame = kEditor;
    geometry.widgetFrame = Rect{300, 380, 112, 40};
    state.focusedAppBundleID = std::string("com.example.A");
    state.snapTargetIndex = 0;
    // Starts as the opposite of what is expected, so the true below can come only from
    // finishSnapping().
    state.animateSnapping = false;
    std::vector<Rect> requests;
    // A subscriber gets the current value at once; dropFirst skips it, so the list holds just the
    // moves asked for from here on.
    auto moves = geometry.widgetSnapFrame.publisher().dropFirst().sink([&](const Rect& r) { requests.push_back(r); });

    snapping.finishSnapping();
    EXPECT_TRUE(state.animateSnapping.get());
    EXPECT_EQ(requests, std::vector<Rect>{Rect(96, 392, 112, 40)});
    EXPECT_EQ(storedSnapIndexes(), (PropertyValue::Dictionary{{"com.example.A", PropertyValue(0)}}));

    // Already on the corner: no move, but the choice is written again.
    geometry.widgetFrame = Rect{96, 392, 112, 40};
    // Without this removal the entry from the first call would satisfy the check, and a skipped
    // second write would go unnoticed.
    SettingsStore::shared().defaults().removeObject(SettingsKey::floatingWidgetSnappedIndex);
    snapping.finishSnapping();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(storedSnapIndexes(), (PropertyValue::Dictionary{{"com.example.A", PropertyValue(0)}}));

    // A target out of range stores the default corner and moves nothing.
    state.focusedAppBundleID = std::string("com.example.B");
    state.snapTargetIndex = 5;
    // The widget still sits on corner 0, so a fallback that also moved it to corner 3 would add a
    // second request. The write for com.example.B must keep the entry of com.example.A.
    snapping.finishSnapping();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(storedSnapIndexes(),
              (PropertyValue::Dictionary{{"com.example.A", PropertyValue(0)}, {"com.example.B", PropertyValue(3)}}));
}

// An application without an entry, or with one outside 0 to 3 such as 7, gets corner 3.
TEST_F(WidgetSnappingTest, AnEditorFrameJumpsTheWidgetToTheApplicationsCorner) {
    storeSetting(SettingsKey::floatingWidgetSnappedIndex,
                 PropertyValue(PropertyValue::Dictionary{{"com.example.A", PropertyValue(0)},
                                                         {"com.example.Broken", PropertyValue(7)}}));
    auto& snapping = makeSnapping();
    geometry.screenFrame = kScreenFrame;
    geometry.widgetFrame = Rect{700, 700, 112, 40};
    std::vector<Rect> requests;
    auto moves = geometry.widgetSnapFrame.publisher().dropFirst().sink([&](const Rect& r) { requests.push_back(r); });

    const struct {
        const char* app;
        std::int64_t corner;
        Rect frame;
    } cases[] = {
        {"com.example.A", 0, {96, 392, 112, 40}},
        {"com.example.Unknown", 3, {544, 292, 112, 40}},
        {"com.example.Broken", 3, {544, 292, 112, 40}},
    };
    for (const auto& c : cases) {
        state.focusedAppBundleID = std::string(c.app);
        // Set to true so that the false below proves the call cleared it: a restored position is a
        // jump, while a finished drag glides.
        state.animateSnapping = true;
        requests.clear();
        geometry.widgetFrame = Rect{700, 700, 112, 40};
        snapping.restoreSnapPosition(kEditor);
        EXPECT_FALSE(state.animateSnapping.get()) << c.app;
        EXPECT_EQ(requests, std::vector<Rect>{c.frame}) << c.app;
        // No widget window reports a frame here, so the controller itself must have written
        // widgetFrame along with the request.
        EXPECT_EQ(geometry.widgetFrame.get(), c.frame) << c.app;
        EXPECT_EQ(state.snapTargetIndex.get(), c.corner) << c.app;
    }
    // Already there: no request.
    requests.clear();
    // The last case left widgetFrame at (544, 292), the very corner this call works out again.
    snapping.restoreSnapPosition(kEditor);
    EXPECT_TRUE(requests.empty());
}

TEST_F(WidgetSnappingTest, AStoredValueOfAnotherFormIsIgnoredAndLeftAsItIs) {
    using Dictionary = PropertyValue::Dictionary;
    const struct {
        const char* name;
        PropertyValue stored;
    } cases[] = {
        {"a text", PropertyValue("0")},
        {"a list", PropertyValue(PropertyValue::Array{PropertyValue(1)})},
        {"a text value", PropertyValue(Dictionary{{"com.example.A", PropertyValue("1")}})},
        {"a fraction among integers",
         PropertyValue(Dictionary{{"com.example.A", PropertyValue(1)}, {"com.example.B", PropertyValue(0.5)}})},
    };
    for (const auto& c : cases) {
        storeSetting(SettingsKey::floatingWidgetSnappedIndex, c.stored);
        // Each case builds a new controller after storing its value. One unusable entry empties
        // the whole map: the fraction for com.example.B also discards the valid 1 of
        // com.example.A.
        EXPECT_TRUE(makeSnapping().snapIndexForApp().empty()) << c.name;
        EXPECT_EQ(SettingsStore::shared().defaults().object(SettingsKey::floatingWidgetSnappedIndex), c.stored)
            << c.name;
    }
    storeSetting(SettingsKey::floatingWidgetSnappedIndex, PropertyValue(Dictionary{{"com.example.A", PropertyValue(1)}}));
    EXPECT_EQ(makeSnapping().snapIndexForApp(), (WidgetSnappingController::SnapIndexForApp{{"com.example.A", 1}}));
}

TEST_F(WidgetSnappingTest, TheSnappingWindowLiesAroundTheEditorAndDrawsThePointsThere) {
    auto& snapping = makeSnapping();
    auto& window = snapping.snappingWindow();
    // The window covers the editor, so clicks have to pass through it.
    EXPECT_TRUE(window.ignoresMouseEvents);
    EXPECT_EQ(window.collectionBehavior().rawValue, 329u);
    geometry.screenFrame = kScreenFrame;
    geometry.widgetSize = ui::Size{48, 24};

    snapping.updateEditorFrame(kEditor);
    EXPECT_EQ(geometry.editorFrame.get(), kEditor);
    // The editor's frame grown by 96 points on each side: 200 - 96, 300 - 96, 400 + 192, 100 +
    // 192.
    EXPECT_EQ(window.frame(), (Rect{104, 204, 592, 292}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lastFrameChange()->animated, false);

    // View coordinates from the window's top left; the points 24 to the right.
    auto& host = window.editorOverlayView().host();
    host.update();
    const auto target = host.find(snapPointIdentifier(3));
    const auto dot = host.find(snapPointIdentifier(0));
    ASSERT_TRUE(target && dot);
    // The window's top is at 204 + 292 = 496, so view y 172 is 324 on screen and the lower edge is
    // 300, the editor's bottom. Index 3 is the target of a fresh state and is drawn at the
    // widget's size; point 0 is an 8-point dot.
    EXPECT_EQ(target->frame, (Rect{496, 172, 48, 24}));
    EXPECT_EQ(dot->frame, (Rect{68, 80, 8, 8}));

    // Laid out but invisible until a drag shows them; the outline only for debugging.
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count(host.dump(), "opacity(0)"), 4u);
    EXPECT_EQ(count(host.dump(), "system(blue)*0.7"), 0u);
    state.showSnappingPoints = true;
    state.showDebugBounds = true;
    // The dump and the running animations reflect the two flags only after the host has updated.
    host.update();
    EXPECT_EQ(count(host.dump(), "opacity(0)"), 0u);
    EXPECT_EQ(count(host.dump(), "system(blue)*0.7"), 2u);
    // The points fade in over 0.24 s.
    const auto running = host.runningAnimations();
    EXPECT_NE(std::find(running.begin(), running.end(), ui::Animation::easeInOut(0.24)), running.end());

    snapping.hideSnappingPoints();
    EXPECT_FALSE(state.showSnappingPoints.get());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace Scribora::testing
