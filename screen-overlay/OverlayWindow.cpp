#include "screen-overlay/OverlayWindow.hpp"

#include "screen-overlay/OverlayEnvironment.hpp"

namespace ScreenOverlay {

using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowLevel;
using platform::appkit::WindowStyleMask;

OverlayWindow::OverlayWindow(const ScreenInfo& screen, const std::string& title, platform::ui::ViewHost::Body content)
    : Panel(screen.frame, WindowStyleMask::borderless | WindowStyleMask::nonactivatingPanel), screen_(screen) {
    this->title = title;
    isOpaque = false;
    hasShadow = false;
    backgroundColor = platform::ui::Color::clear();
    ignoresMouseEvents = true;
    acceptsMouseMovedEvents = true;
    isReleasedWhenClosed = false;
    becomesKeyOnlyIfNeeded = true;
    setFloatingPanel(true);
    setCollectionBehavior(WindowCollectionBehavior::canJoinAllSpaces | WindowCollectionBehavior::stationary |
                          WindowCollectionBehavior::ignoresCycle | WindowCollectionBehavior::fullScreenAuxiliary);
    accessibility().isElement = false;

    const auto areas = areas_;
    hosting_ = std::make_shared<platform::appkit::HostingView>(
        [content = std::move(content), screen, areas] {
            return content()
                .environment(overlayScreenKey, screen)
                .environment(overlayInteractiveAreasKey, areas);
        },
        platform::ui::Rect{0, 0, screen.frame.width, screen.frame.height});
    setContentView(hosting_);
    setFrame(screen.frame);
    orderFrontRegardless();
    // Shown at once: lay the content out on the next pass, so that its areas are reported.
    hosting_->host().invalidate();
}

platform::ui::Point OverlayWindow::contentPoint(platform::ui::Point screenPoint) const {
    return {screenPoint.x - frame().x, frame().maxY() - screenPoint.y};
}

void OverlayWindow::followPointer(platform::ui::Point screenPoint) {
    const bool takes = isVisible() && frame().contains(screenPoint) &&
                       areas_->containsActive(contentPoint(screenPoint));
    if (takes == !ignoresMouseEvents) return;
    ignoresMouseEvents = !takes;
    if (takes) {
        // The move that brought the pointer here went to the application
        // below: hand it to the content too, so that hovering starts at once.
        hosting_->mouseMoved({screenPoint.x - frame().x, screenPoint.y - frame().y});
    } else {
        // The content no longer sees the pointer once events pass through.
        hosting_->mouseExited();
    }
}

}  // namespace ScreenOverlay
