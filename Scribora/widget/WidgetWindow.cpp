/*
 * Puts the widget view into a see-through panel and turns left-button events and window moves into
 * the shared drag state. A press inside the frame raises the press flag, a move while it is up
 * raises the drag flag and shows the snapping points, and a release snaps the window and lowers
 * the flags after a short wait. The event monitor and the release task reach the window through
 * weak references, so either may fire after it is gone.
 */
#include "Scribora/widget/WidgetWindow.hpp"

#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "Scribora/widget/WidgetView.hpp"
#include "platform/runtime/Sleep.hpp"

#include <chrono>

namespace Scribora {

using namespace std::chrono_literals;
using platform::appkit::BackingStoreType;
using platform::appkit::Event;
using platform::appkit::EventType;
using platform::appkit::WindowCollectionBehavior;
using platform::appkit::WindowStyleMask;
using platform::runtime::Task;

WidgetWindow::WidgetWindow(WidgetState& state, WidgetGeometryState& geometry, WidgetSnappingController& snapping)
    : Panel({0, 0, kSize.width, kSize.height}, WindowStyleMask::nonactivatingPanel | WindowStyleMask::fullSizeContentView,
            BackingStoreType::buffered, true),
      log_(appLogger("WidgetWindow")), widgetGeometry_(geometry), widgetSnapping_(snapping), widgetState_(state) {
    // The view spans the window's width less the insets, centred vertically.
    const WidgetView view{geometry, state, MailSmartReplyController::shared()};
    // The lambda keeps its own copy of the view, so the body can be built again after the
    // constructor has returned.
    widgetView_ = std::make_shared<platform::appkit::HostingView>([view] {
        return view.body()
            .frame(platform::ui::FrameOptions{.maxWidth = platform::ui::kInfinity})
            .padding(platform::ui::Edges::horizontal, kViewInset)
            .frame(platform::ui::FrameOptions{.maxWidth = platform::ui::kInfinity,
                                              .maxHeight = platform::ui::kInfinity});
    });

    setCollectionBehavior(WindowCollectionBehavior::canJoinAllSpaces | WindowCollectionBehavior::transient |
                          WindowCollectionBehavior::ignoresCycle);
    isOpaque = false;
    hasShadow = false;
    backgroundColor = platform::ui::Color::clear();
    isMovable = true;
    isMovableByWindowBackground = true;
    titleVisibility = platform::appkit::WindowTitleVisibility::hidden;
    titlebarAppearsTransparent = true;
    setFloatingPanel(true);
    // A panel hides by default when its application loses activation; this one has to stay while
    // the user works in another application.
    hidesOnDeactivate = false;
    becomesKeyOnlyIfNeeded = true;
    isReleasedWhenClosed = false;
    acceptsMouseMovedEvents = true;
    allowsToolTipsWhenApplicationIsInactive = true;
    setDelegate(this);

    setContentView(widgetView_);

    // The window starts off screen; making it visible is left to whoever owns it.
    center();
    orderOut();
    addToAppAccessibilityChildren(*this);
    startMouseMonitoring();
}

WidgetWindow::~WidgetWindow() {
    if (eventMonitor_) Event::removeMonitor(*eventMonitor_);
}

void WidgetWindow::startMouseMonitoring() {
    constexpr const char* method = "startMouseMonitoring()";
    // A second monitor would overwrite the token of the first, which could then no longer be
    // removed.
    if (eventMonitor_) {
        log_.debug("🛸 %s > already running", method);
        return;
    }
    log_.info("🛸 %s > starting", method);
    platform::appkit::WeakRef<WidgetWindow> self(this);
    eventMonitor_ = Event::addLocalMonitorForEvents(
        platform::appkit::eventMask(EventType::leftMouseDown) | platform::appkit::eventMask(EventType::leftMouseUp),
        [self](const Event& event) -> std::optional<Event> {
            if (auto* window = self.get()) return window->handleMouseEvent(event);
            return event;
        });
}

Event WidgetWindow::handleMouseEvent(const Event& event) {
    if (event.type == EventType::leftMouseDown) {
        platform::ui::Point location = event.locationInWindow;
        if (event.window) {
            // The event's position is relative to its own window, while frame() is in screen
            // coordinates. With a window origin of {96, 392}, a press at {10, 20} becomes {106,
            // 412}.
            const auto origin = event.window->frame().origin();
            location = {origin.x + location.x, origin.y + location.y};
        }
        if (frame().contains(location)) isMousePressed_ = true;
    } else if (event.type == EventType::leftMouseUp) {
        tasks_.add(endPress(platform::appkit::WeakRef<WidgetWindow>(this)));
    }
    return event;
}

Task<void> WidgetWindow::endPress(platform::appkit::WeakRef<WidgetWindow> self) {
    // A plain click never raised the drag flag, so it skips the snapping but still goes through
    // the wait below. The points are hidden after finishSnapping(), because a move reported while
    // it runs would turn them on again.
    if (auto* window = self.get(); window && window->widgetState_.isDraggingWidgetWindow) {
        window->widgetSnapping_.finishSnapping();
        if (window->widgetState_.showSnappingPoints) window->widgetState_.showSnappingPoints = false;
    }
    // The drag flag outlives the release a little, so that the click that
    // ends a drag runs no action of the widget.
    try {
        co_await platform::runtime::sleep(100ms);
    } catch (const platform::runtime::CancellationError&) {
    }
    // The window may have been destroyed during the sleep, so the earlier pointer must not be
    // reused. A cancelled sleep also arrives here and still lowers the flags.
    auto* window = self.get();
    if (!window) co_return;
    // With the press flag down first, a further move can no longer raise the drag flag.
    window->isMousePressed_ = false;
    if (window->widgetState_.isDraggingWidgetWindow) window->widgetState_.isDraggingWidgetWindow = false;
}

void WidgetWindow::windowDidMove(platform::appkit::Window&) {
    if (widgetGeometry_.widgetFrame.get() != frame()) widgetGeometry_.widgetFrame = frame();
    if (isMousePressed_ && !widgetState_.isDraggingWidgetWindow) widgetState_.isDraggingWidgetWindow = true;
    // The points follow the drag flag, which is why that flag is settled first. Moves made by code
    // without a press leave both off.
    if (widgetState_.showSnappingPoints.get() != widgetState_.isDraggingWidgetWindow.get())
        widgetState_.showSnappingPoints = widgetState_.isDraggingWidgetWindow.get();
}

}  // namespace Scribora
