/*
 * Receives global input events through one system monitor and sorts them by type in handle.
 * Clicks, releases and keys go on at once, while moves, drags and the end of a scroll wait in
 * timer slots that each new event of the kind restarts. pastMouseEvent_ tells the first event of a
 * scroll gesture from those that follow. Signals and delegate calls can destroy the monitor, so a
 * weak reference is tested before members are used after them.
 */
#include "Scribora/focus-tracking/UserEventMonitor.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/settings-store/AppLogger.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

using platform::appkit::Event;
using platform::appkit::EventType;
using platform::appkit::WeakRef;

namespace {

const platform::foundation::Logger& userEventMonitorLog() {
    static const auto logger = appLogger("UserEventMonitor");
    return logger;
}

bool isArrowKey(std::uint16_t keyCode) {
    return std::find(UserEventMonitor::arrowKeyCodes.begin(), UserEventMonitor::arrowKeyCodes.end(), keyCode) !=
           UserEventMonitor::arrowKeyCodes.end();
}

// Tests the Command bit alone, so Command with Shift or Option counts too.
bool holdsCommand(const Event& event) { return (event.modifierFlags & platform::appkit::ModifierFlags::command) != 0; }

}  // namespace

UserEventMonitor& UserEventMonitor::shared() {
    static auto* instance = new UserEventMonitor();
    return *instance;
}

UserEventMonitor::UserEventMonitor() = default;

// The slots go with it, the drag timer's included: nothing reaches a monitor that is gone.
UserEventMonitor::~UserEventMonitor() { stop(); }

void UserEventMonitor::TimerSlot::schedule(int milliseconds, std::function<void()> job) {
    // Cancelling first keeps at most one job pending in a slot.
    cancel();
    pending_ = platform::runtime::Executor::main().postAfter(std::chrono::milliseconds(milliseconds), std::move(job));
}

void UserEventMonitor::TimerSlot::cancel() {
    // Zero means no timer, and the exchange makes a second cancel do nothing. Running a job does
    // not clear the id, so a later cancel may pass one that has already fired.
    if (const auto pending = std::exchange(pending_, 0)) platform::runtime::Executor::cancelTimer(pending);
}

void UserEventMonitor::setAccessibilityMonitor(AXMonitor* monitor) { accessibilityMonitor_ = monitor; }

AXMonitor* UserEventMonitor::accessibilityMonitor() const {
    if (auto* monitor = accessibilityMonitor_.get()) return monitor;
    // The shared monitors find each other, whichever is made first.
    return this == &shared() ? &AXMonitor::shared() : nullptr;
}

void UserEventMonitor::start() {
    // Installing again would overwrite the token that stop needs to remove the first monitor.
    if (eventMonitor_) {
        userEventMonitorLog().debug("%s > already running", "start()");
        return;
    }
    userEventMonitorLog().info("%s > starting", "start()");
    WeakRef<UserEventMonitor> self(this);
    eventMonitor_ = Event::addGlobalMonitorForEvents(eventMask, [self](const Event& event) {
        if (auto* monitor = self.get()) monitor->handle(event);
    });
}

void UserEventMonitor::stop() {
    mouseMoveEventTask_.cancel();
    scrollEndEventTask_.cancel();
    if (auto token = std::exchange(eventMonitor_, std::nullopt)) Event::removeMonitor(*token);
}

void UserEventMonitor::handle(const Event& event) {
    if (isEventProcessingDisabled) {
        if (event.type == EventType::leftMouseUp) {
            // The release is recorded even while processing is off, so pastMouseEvent_ does not
            // stay at leftMouseDown once the button is up.
            pastMouseEvent_ = EventType::leftMouseUp;
            mouseUpEvents.send(Unit{});
        }
        return;
    }
    WeakRef<UserEventMonitor> self(this);
    switch (event.type) {
    case EventType::leftMouseDown: {
        // Looked up once, so subscribers and the delegate get the same screen for a click.
        const auto screen = screenUnderMouse();
        clickEvents.send({event, screen});
        if (!self) return;
        if (auto* d = delegate()) d->onClick(event, screen);
        if (!self) return;
        // Set after the calls, so code reading pastMouseEvent during a click still sees the state
        // before it. A release, in contrast, is recorded before its signal is sent.
        pastMouseEvent_ = EventType::leftMouseDown;
        break;
    }
    case EventType::leftMouseUp:
        pastMouseEvent_ = EventType::leftMouseUp;
        mouseUpEvents.send(Unit{});
        break;
    case EventType::mouseMoved: deliverWhenQuiet(mouseMoveEventTask_, event, false); break;
    case EventType::leftMouseDragged: deliverWhenQuiet(mouseDraggedEventTask_, event, true); break;
    case EventType::keyDown:
        // Arrows move the caret; they never count as shortcuts.
        if (isArrowKey(event.keyCode)) {
            if (auto* d = delegate()) d->onArrowKey();
        } else if (holdsCommand(event)) {
            commandShortcutEvents.send(Unit{});
            if (!self) return;
            if (auto* d = delegate()) d->onKeyboardCommand();
        }
        break;
    case EventType::keyUp:
        if (auto* monitor = accessibilityMonitor()) {
            const auto& focus = monitor->focus.get();
            monitor->handleKeyUp(event.keyCode, focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt);
        }
        break;
    case EventType::flagsChanged:
        if (holdsCommand(event)) commandKeyPressedEvents.send(Unit{});
        break;
    case EventType::scrollWheel: handleScroll(event); break;
    default: break;
    }
}

void UserEventMonitor::handleScroll(const Event& event) {
    if (pastMouseEvent_ != EventType::scrollWheel) {
        // Horizontal movement counts only when there is no vertical one: Y 0 and X -3 give -3 and
        // start a gesture.
        const double delta = event.scrollingDeltaY != 0 ? event.scrollingDeltaY : event.scrollingDeltaX;
        // A first event that moves nothing starts no gesture, but still times one.
        if (delta != 0) {
            WeakRef<UserEventMonitor> self(this);
            if (auto* d = delegate()) d->onScrollStart();
            if (!self) return;
            // Later wheel events now skip the start. A click or release in mid-scroll changes this
            // state, so the next event that moves calls onScrollStart again.
            pastMouseEvent_ = EventType::scrollWheel;
        }
    }
    endScrollWhenQuiet();
}

// Only the last move (or drag) of a burst with gaps under the time-out goes
// on, with the screen found when it came.
void UserEventMonitor::deliverWhenQuiet(TimerSlot& slot, const Event& event, bool drag) {
    WeakRef<UserEventMonitor> self(this);
    // With the 100 ms time-out, moves at 0, 60 and 150 ms give one call at about 250 ms, carrying
    // the third event. The delegate is looked up when the timer fires, so one replaced in the
    // meantime gets no call.
    slot.schedule(mouseMoveEventTimeoutMS, [self, event, screen = screenUnderMouse(), drag] {
        auto* monitor = self.get();
        auto* d = monitor ? monitor->delegate() : nullptr;
        if (!d) return;
        if (drag) d->onMouseDragged(event, screen);
        else d->onMouseMove(event, screen);
    });
}

void UserEventMonitor::endScrollWhenQuiet() {
    WeakRef<UserEventMonitor> self(this);
    // Each wheel event restarts the 800 ms wait: events at 0, 500 and 1200 ms end the gesture at
    // about 2000 ms.
    scrollEndEventTask_.schedule(scrollEventTimeoutMS, [self] {
        auto* monitor = self.get();
        if (!monitor) return;
        if (auto* d = monitor->delegate()) d->onScrollEnd();
        if (!self) return;
        // Leaving the scrollWheel state lets the next wheel event that moves start a new gesture.
        monitor->pastMouseEvent_ = EventType::leftMouseUp;
    });
}

}  // namespace Scribora
