/*
 * Computes four candidate window rectangles around the editor, chooses one by index and requests
 * the move by assigning widgetSnapFrame. During a drag the nearest index is kept in the shared
 * state; the release saves it under the focused application's bundle ID, and restoring reads it
 * back. The screen frame in the geometry must be current before any of this, because clamping
 * reads it there.
 */
#include "Scribora/widget/WidgetSnappingController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/widget/WidgetSnappingWindow.hpp"

#include <cmath>
#include <optional>

namespace Scribora {

using platform::foundation::PropertyValue;
using platform::ui::Point;

namespace {

// A dictionary of integers only; anything else is not ours.
std::optional<WidgetSnappingController::SnapIndexForApp> decodeSnapIndexes(
    const std::optional<PropertyValue::Dictionary>& stored) {
    if (!stored) return std::nullopt;
    WidgetSnappingController::SnapIndexForApp indexes;
    for (const auto& [bundleID, value] : *stored) {
        const std::int64_t* index = value.integer();
        // One value that is not an integer rejects the whole dictionary. Integers outside 0 to 3
        // pass here and are dealt with by storedIndex().
        if (!index) return std::nullopt;
        indexes.emplace(bundleID, *index);
    }
    return indexes;
}

bool isSnapIndex(std::int64_t index) { return index >= 0 && index <= 3; }

double distance(Point a, Point b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

}  // namespace

WidgetSnappingController& WidgetSnappingController::shared() {
    // Never deleted, so its window is not torn down during static destruction, when other shared
    // objects may be gone.
    static auto* instance = new WidgetSnappingController(WidgetState::shared(), WidgetGeometryState::shared());
    return *instance;
}

WidgetSnappingController::WidgetSnappingController(WidgetState& state, WidgetGeometryState& geometry)
    : log_(appLogger("WidgetSnappingController")), state_(state), geometry_(geometry) {
    snappingWindow_ = std::make_unique<WidgetSnappingWindow>(*this);
    const auto stored = SettingsStore::shared().defaults().dictionary(SettingsKey::floatingWidgetSnappedIndex);
    if (auto indexes = decodeSnapIndexes(stored)) snapIndexForApp_ = std::move(*indexes);
}

WidgetSnappingController::~WidgetSnappingController() = default;

WidgetSnappingController::SnapRects WidgetSnappingController::widgetSnapRects(Size widgetSize, Rect editor) {
    const double w = widgetSize.width, h = widgetSize.height;
    const Size size{w + 16, h + 16};
    // The right-hand points sit on the editor's right edge whatever the width.
    const double left = editor.minX() - w - 8, right = editor.maxX() - 48 - 8;
    // For a 96 x 24 widget and an editor spanning x 100 to 700 and y 200 to 600, left is -4, right
    // 644, top 592 and bottom 192, each rectangle being 112 x 40.
    const double top = editor.maxY() - 8, bottom = editor.minY() - 8;
    return {Rect::of({left, top}, size), Rect::of({right, top}, size), Rect::of({left, bottom}, size),
            Rect::of({right, bottom}, size)};
}

WidgetSnappingController::SnapRects WidgetSnappingController::clampedSnapRects(Rect editorFrame) const {
    const Rect screen = geometry_.screenFrame;
    SnapRects rects = widgetSnapRects(kWidgetSize, editorFrame);
    // With a screen spanning x 0 to 1440, a rectangle at x -4 moves to 64, and one at 1324 moves
    // to 1312, since 1324 + 112 + 16 exceeds 1440.
    for (Rect& r : rects) {
        // A point near the left edge keeps a wider margin than the 48 that
        // tells it is near.
        if (r.minX() - 48 < screen.minX())
            r.x = screen.minX() + 64;
        else if (screen.maxX() < r.maxX() + 16)
            r.x = screen.maxX() - r.width - 16;
        if (r.minY() - 16 <= screen.minY())
            r.y = screen.minY() + 16;
        else if (screen.maxY() <= r.maxY() + 16)
            r.y = screen.maxY() - (r.height + 16);
    }
    return rects;
}

void WidgetSnappingController::updateSnapTarget(Rect draggedFrame) {
    const SnapRects rects = clampedSnapRects(geometry_.editorFrame);
    // Repaired first, because the index is used as an array subscript below.
    if (!isSnapIndex(state_.snapTargetIndex)) state_.snapTargetIndex = WidgetState::kBottomRight;
    const Point reference = draggedFrame.center();
    std::int64_t best = state_.snapTargetIndex;
    double bestDistance = distance(reference, rects[static_cast<std::size_t>(best)].center());
    for (std::size_t index = 0; index < rects.size(); ++index) {
        // The strict comparison against the current target's distance moves the target only past
        // the midpoint: between centres at x 120 and 700 in one row, beyond 410.
        const double candidate = distance(reference, rects[index].center());
        if (candidate < bestDistance) {
            best = static_cast<std::int64_t>(index);
            bestDistance = candidate;
        }
    }
    if (state_.snapTargetIndex != best) state_.snapTargetIndex = best;
}

void WidgetSnappingController::finishSnapping() {
    const std::string bundleID = state_.focusedAppBundleID;
    const std::int64_t index = state_.snapTargetIndex;
    // Set before the move request, so that its receiver already finds the flag in place.
    if (!state_.animateSnapping) state_.animateSnapping = true;
    const SnapRects rects = clampedSnapRects(geometry_.editorFrame);
    auto indexes = snapIndexForApp_;
    // Without a valid target the bottom right corner is saved, but no move is requested.
    if (!isSnapIndex(index)) {
        indexes[bundleID] = WidgetState::kBottomRight;
        setSnapIndexForApp(std::move(indexes));
        return;
    }
    indexes[bundleID] = index;
    setSnapIndexForApp(std::move(indexes));
    const Rect widget = geometry_.widgetFrame;
    const Rect& target = rects[static_cast<std::size_t>(index)];
    // Only the snap rectangle's origin is used; the window keeps its own size.
    if (widget.origin() != target.origin()) geometry_.widgetSnapFrame = Rect::of(target.origin(), widget.size());
}

void WidgetSnappingController::restoreSnapPosition(Rect editorFrame) {
    const std::string bundleID = state_.focusedAppBundleID;
    if (state_.animateSnapping) state_.animateSnapping = false;
    // Laid out from the argument, so the result does not depend on updateEditorFrame() having
    // stored this frame.
    const SnapRects rects = clampedSnapRects(editorFrame);
    const std::int64_t index = storedIndex(bundleID);
    const Rect& target = rects[static_cast<std::size_t>(index)];
    const Rect widget = geometry_.widgetFrame;
    if (widget.origin() != target.origin()) {
        const Rect moved = Rect::of(target.origin(), widget.size());
        geometry_.widgetSnapFrame = moved;
        // Records the new frame at once. It is read again because an observer of the request may
        // already have written it.
        if (geometry_.widgetFrame.get() != moved) geometry_.widgetFrame = moved;
    }
    // The next drag then starts its comparison from the restored corner.
    if (state_.snapTargetIndex != index) state_.snapTargetIndex = index;
}

void WidgetSnappingController::hideSnappingPoints() {
    if (state_.showSnappingPoints) state_.showSnappingPoints = false;
    snappingWindow_->orderOut();
}

void WidgetSnappingController::updateEditorFrame(Rect editorFrame) {
    if (geometry_.editorFrame.get() != editorFrame) geometry_.editorFrame = editorFrame;
    // Runs for an unchanged frame too, which brings the window back after hideSnappingPoints().
    snappingWindow_->setFrame(WidgetSnappingWindow::frameAround(editorFrame), true, false);
    snappingWindow_->orderFront();
}

void WidgetSnappingController::setSnapIndexForApp(SnapIndexForApp snapIndexForApp) {
    snapIndexForApp_ = std::move(snapIndexForApp);
    PropertyValue::Dictionary stored;
    // Built from the member, since the argument has been moved from.
    for (const auto& [bundleID, index] : snapIndexForApp_) stored.emplace(bundleID, PropertyValue(index));
    SettingsStore::shared().write(SettingsKey::floatingWidgetSnappedIndex, PropertyValue(std::move(stored)));
}

std::int64_t WidgetSnappingController::storedIndex(const std::string& bundleID) const {
    const auto found = snapIndexForApp_.find(bundleID);
    // An index outside the range reads as bottom right but stays in the map, and is written back
    // with it, until that application's entry is replaced.
    if (found == snapIndexForApp_.end() || !isSnapIndex(found->second)) return WidgetState::kBottomRight;
    return found->second;
}

}  // namespace Scribora
