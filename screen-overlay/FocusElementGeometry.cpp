/*
 * Works out which display holds the focused editor and where the editor lies in that display's
 * overlay window. The shared timer calls `update` once a frame; it asks the provider for the
 * editor, reads its frame, picks a screen and hands the result to `publish`. Accessibility frames
 * count y downwards from the top of the primary screen while ScreenInfo counts upwards from its
 * bottom, so screens are flipped before the two are compared. `start` has to be called before
 * anything is followed.
 */
#include "screen-overlay/FocusElementGeometry.hpp"

#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/appkit/Screen.hpp"

namespace ScreenOverlay {

using platform::ui::Rect;

namespace {

// A screen's frame in top-down global coordinates.
Rect topDownFrame(const ScreenInfo& screen, double primaryHeight) {
    // With a primary height of 900, a screen stacked above it with y 900 and height 1080 has maxY
    // 1980, so its top lands at 900 - 1980 = -1080.
    return {screen.frame.x, primaryHeight - screen.frame.maxY(), screen.frame.width, screen.frame.height};
}

}  // namespace

FocusElementGeometry::DisplayGeometry FocusElementGeometry::DisplayGeometry::of(const ScreenInfo& screen,
                                                                                double primaryHeight) {
    const Rect frame = topDownFrame(screen, primaryHeight);
    // For a screen whose left edge is at x 1440 the offset is -1440, so a global x of 1500 becomes
    // 60 in its window.
    return {screen, ConversionContext{1, -frame.x, -frame.y}};
}

FocusElementGeometry& FocusElementGeometry::shared() {
    static auto* instance = new FocusElementGeometry(DisplayLinkTimer::shared(), ScreenConfigurationMonitor::shared());
    return *instance;
}

FocusElementGeometry::FocusElementGeometry(DisplayLinkTimer& timer, ScreenConfigurationMonitor& screens)
    : timer_(timer), screens_(screens) {}

void FocusElementGeometry::start(EditorElementProvider provider) {
    provider_ = std::move(provider);
    // The new provider is already stored; a second registration would run `update` twice a frame.
    if (started_) return;
    started_ = true;
    timer_.schedule<FocusElementGeometry>(*this, DisplayLinkTimer::kFramesPerSecond,
                                          [](FocusElementGeometry& geometry) { geometry.update(); });
}

std::optional<ScreenInfo> FocusElementGeometry::screenHolding(const Rect& frame, const std::vector<ScreenInfo>& screens) {
    if (screens.empty()) return std::nullopt;
    const double primaryHeight = screens.front().frame.height;
    std::optional<ScreenInfo> best;
    double bestArea = 0;
    for (const auto& screen : screens) {
        const Rect shared = platform::appkit::intersection(topDownFrame(screen, primaryHeight), frame);
        const double area = shared.width * shared.height;
        // The strict comparison against a start of 0 keeps out a screen that shares no area, and
        // gives equal shares to the earlier screen.
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

void FocusElementGeometry::update() {
    const auto editor = provider_ ? provider_() : std::nullopt;
    const auto frame = editor ? AccessibilityExtensions::frame(*editor) : std::nullopt;
    // Without a provider, an editor or a readable frame, both values are cleared, so no stale
    // position stays published.
    if (!frame) return publish(std::nullopt, {});
    const Rect editorFrame{frame->minX(), frame->minY(), frame->width(), frame->height()};
    const auto& screens = screens_.screens.get();
    const auto screen = screenHolding(editorFrame, screens);
    if (!screen) return publish(std::nullopt, {});
    const auto geometry = DisplayGeometry::of(*screen, screens.front().frame.height);
    publish(geometry, geometry.conversion.convert(editorFrame));
}

void FocusElementGeometry::publish(std::optional<DisplayGeometry> geometry, Rect bounds) {
    // The display goes first, so it is already in place when the bounds relative to it change.
    if (focusDisplayGeometry.get() != geometry) focusDisplayGeometry.set(std::move(geometry));
    if (editorBounds.get() != bounds) editorBounds.set(bounds);
}

}  // namespace ScreenOverlay
