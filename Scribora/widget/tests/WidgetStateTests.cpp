/*
 * Pins down the starting values of WidgetState and WidgetGeometryState and the way their fields
 * publish, which the snapping code and its tests build on.
 */
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetState.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Scribora {
namespace {

using platform::ui::Rect;

TEST(WidgetStateTest, StartsWithNothingFocusedOnTheBottomRightCorner) {
    // Built directly instead of through shared(), so values left by other code cannot leak in.
    const WidgetState state;
    EXPECT_EQ(state.focusedAppBundleID.get(), "");
    EXPECT_EQ(state.snapTargetIndex.get(), WidgetState::kBottomRight);
    EXPECT_TRUE(state.animateSnapping.get());
    EXPECT_FALSE(state.isParaphrasingAvailable.get() || state.isDraggingWidgetWindow.get() ||
                 state.showSnappingPoints.get() || state.showDebugBounds.get());

    const WidgetGeometryState geometry;
    for (const Rect& rect : {*geometry.widgetFrame, *geometry.widgetSnapFrame, *geometry.editorFrame,
                             *geometry.screenFrame})
        EXPECT_EQ(rect, Rect{});
    EXPECT_EQ(geometry.widgetSize.get(), (platform::ui::Size{0, 0}));
}

TEST(WidgetStateTest, PublishesTheCurrentValueOnSubscribeAndEveryAssignmentAfter) {
    WidgetGeometryState geometry;
    int announcements = 0;
    // Counts assignments: subscribing below delivers a value to each sink but announces no change.
    auto willChange = geometry.objectWillChange().sink([&](auto) { ++announcements; });
    std::vector<Rect> requests, editorFrames;
    auto moves = geometry.widgetSnapFrame.sink([&](const Rect& r) { requests.push_back(r); });
    auto editors = geometry.editorFrame.sink([&](const Rect& r) { editorFrames.push_back(r); });
    EXPECT_EQ(editorFrames, std::vector<Rect>{Rect{}});

    const Rect target{40, 300, 120, 32};
    geometry.widgetSnapFrame = target;
    // An equal value is published again, not filtered out. A move to the same frame requested
    // twice therefore reaches subscribers twice, and code that wants no repeated move must compare
    // frames itself.
    geometry.widgetSnapFrame = target;
    EXPECT_EQ(requests, (std::vector<Rect>{Rect{}, target, target}));
    EXPECT_EQ(announcements, 2);

    // The shared instance is the one other areas see.
    EXPECT_EQ(&WidgetState::shared(), &WidgetState::shared());
}

}  // namespace
}  // namespace Scribora
