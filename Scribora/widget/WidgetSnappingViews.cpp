/*
 * Draws what the snapping window shows. The overlay view reads the widget state and hands the
 * target index to the points view, which asks the controller for the four snap rectangles,
 * converts their centres to the window's view coordinates and places a capsule on each. The
 * overlay observes both the widget state and the geometry, so a change in either one draws the
 * points again.
 */
#include "Scribora/widget/WidgetSnappingViews.hpp"

#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetSnappingWindow.hpp"
#include "platform/ui/GeometryReader.hpp"

namespace Scribora {

namespace ui = platform::ui;

std::string snapPointIdentifier(std::size_t index) { return "WidgetSnapPoint-" + std::to_string(index); }

ui::View WidgetSnapPointView::body() const {
    const ui::Shape capsule = ui::Shape::capsule(ui::RoundedCornerStyle::continuous);
    const ui::Size pointSize = size();
    // This opacity multiplies with the one the points view adds: while the points are shown, a dot
    // ends at 0.9 x 0.9 = 0.81 and the target at 0.9.
    return ui::ZStack({ui::Fill(capsule, backgroundColor.opacity(0.5)),
                       ui::Stroke(capsule, borderColor.opacity(isSnapTarget ? 0.8 : 1.0), {borderWidth})})
        .frame(pointSize.width, pointSize.height)
        .animation(ui::Animation::easeOut(0.2), isSnapTarget)
        .opacity(isSnapTarget ? 1.0 : 0.9);
}

std::array<ui::Point, 4> WidgetSnappingView::pointCenters() const {
    auto& geometry = snappingController.widgetGeometry();
    const ui::Rect window = snappingController.snappingWindow().frame();
    // The rectangles are in the same coordinates as the window's frame, with y growing upwards, so
    // the frame's origin has to be subtracted before y is flipped.
    const auto rects = snappingController.clampedSnapRects(geometry.editorFrame);
    std::array<ui::Point, 4> centers;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ui::Point inWindow{rects[i].midX() - window.x, rects[i].midY() - window.y};
        // Example: in a window at (104, 204) of size 592 x 292, a rectangle centred on (200, 400)
        // is at (96, 196) inside it, so its view centre is (96 + 24, 292 - 196) = (120, 96).
        centers[i] = {inWindow.x + kPointShiftX, window.height - inWindow.y};
    }
    return centers;
}

ui::View WidgetSnappingView::body() const {
    auto& geometry = snappingController.widgetGeometry();
    auto& state = snappingController.widgetState();
    // Hidden points stay in the list at opacity 0, so showing and hiding them is a fade and their
    // identities last.
    const bool shown = state.showSnappingPoints;
    const auto centers = pointCenters();
    ui::ViewList points;
    for (std::size_t i = 0; i < centers.size(); ++i) {
        const WidgetSnapPointView point{ui::Color::accent(), ui::Color::whiteColor(), 1,
                                        static_cast<std::int64_t>(i) == snapTargetIndex, geometry.widgetSize};
        // The offset moves the upper-left corner, so half the size is taken off. For the centre
        // (120, 96), a 48 x 24 target goes to (96, 84) and an 8 x 8 dot to (116, 92).
        const ui::Size size = point.size();
        // Placed by its centre; identified by its index, so a moving target
        // animates instead of being replaced.
        points.push_back(point.body()
                             .accessibilityIdentifier(snapPointIdentifier(i))
                             .offset(centers[i].x - size.width / 2, centers[i].y - size.height / 2)
                             .opacity(shown ? 0.9 : 0)
                             .animation(ui::Animation::easeInOut(0.24), std::make_pair(centers[i], shown))
                             .id(std::to_string(i)));
    }
    return ui::ZStack(ui::Alignment::topLeading(), std::move(points))
        .frame(ui::FrameOptions{.maxWidth = ui::kInfinity, .maxHeight = ui::kInfinity,
                                .alignment = ui::Alignment::topLeading()});
}

ui::View WidgetEditorOverlayView::body() const {
    auto& state = snappingController.widgetState();
    // A clear colour instead of no stroke keeps the view tree the same whether the outline is on
    // or off.
    const ui::Color outline = state.showDebugBounds ? ui::Color::blue().opacity(0.7) : ui::Color::clear();
    const std::int64_t target = state.snapTargetIndex;
    auto& controller = snappingController;
    // Lines drawn inside the edge: the rectangle inset by half the width.
    const ui::Shape insideEdge = ui::Shape::rectangle().inset(0.5);
    // The target and outline are copied in, but the controller is held by reference and must
    // outlive the view.
    return ui::GeometryReader([&controller, target, outline, insideEdge](const ui::GeometryProxy& proxy) {
               return WidgetSnappingView{target, controller}
                   .body()
                   .frame(proxy.size.width, proxy.size.height)
                   .overlay(ui::Stroke(insideEdge, outline, {1}));
           })
        .background(ui::Color::clear())
        .overlay(ui::Stroke(insideEdge, outline, {1}))
        .observe(state)
        .observe(controller.widgetGeometry());
}

}  // namespace Scribora
