#include "Scribora/focus-tracking/UserEventMonitor.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {

using platform::appkit::Event;
using platform::appkit::EventType;
using platform::appkit::WeakRef;
using platform::runtime::CancellationError;
using platform::runtime::Task;

namespace {

const platform::foundation::Logger& log() {
    static const auto logger = appLogger("UserEventMonitor");
    return logger;
}

bool isArrowKey(std::uint16_t keyCode) {
    return std::find(UserEventMonitor::arrowKeyCodes.begin(), UserEventMonitor::arrowKeyCodes.end(), keyCode) !=
           UserEventMonitor::arrowKeyCodes.end();
}

bool holdsCommand(const Event& event) { return (event.modifierFlags & platform::appkit::ModifierFlags::command) != 0; }

void cancel(std::optional<Task<void>>& slot) {
    if (slot) slot->cancel();
    slot.reset();
}

}  // namespace

UserEventMonitor& UserEventMonitor::shared() {
    static auto* instance = new UserEventMonitor();
    return *instance;
}

UserEventMonitor::UserEventMonitor() = default;

UserEventMonitor::~UserEventMonitor() {
    stop();
    // Nothing may reach a monitor that is gone, the drag timer included.
    cancel(mouseDraggedEventTask_);
}

void UserEventMonitor::setAccessibilityMonitor(AXMonitor* monitor) { accessibilityMonitor_ = monitor; }

AXMonitor* UserEventMonitor::accessibilityMonitor() const {
    if (auto* monitor = accessibilityMonitor_.get()) return monitor;
    // The shared monitors find each other, whichever is made first.
    return this == &shared() ? &AXMonitor::shared() : nullptr;
}

void UserEventMonitor::start() {
    if (eventMonitor_) {
        log().debug("%s > already running", "start()");
        return;
    }
    log().info("%s > starting", "start()");
    WeakRef<UserEventMonitor> self(this);
    eventMonitor_ = Event::addGlobalMonitorForEvents(eventMask, [self](const Event& event) {
        if (auto* monitor = self.get()) monitor->handle(event);
    });
}

void UserEventMonitor::stop() {
    cancel(mouseMoveEventTask_);
    cancel(scrollEndEventTask_);
    if (auto token = std::exchange(eventMonitor_, std::nullopt)) Event::removeMonitor(*token);
}

void UserEventMonitor::handle(const Event& event) {
    if (isEventProcessingDisabled) {
        if (event.type == EventType::leftMouseUp) {
            pastMouseEvent_ = EventType::leftMouseUp;
            mouseUpEvents.send(Unit{});
        }
        return;
    }
    WeakRef<UserEventMonitor> self(this);
    switch (event.type) {
    case EventType::leftMouseDown: {
        const auto screen = screenUnderMouse();
        clickEvents.send({event, screen});
        if (!self) return;
        if (auto* d = delegate()) d->onClick(event, screen);
        if (!self) return;
        pastMouseEvent_ = EventType::leftMouseDown;
        break;
    }
    case EventType::leftMouseUp:
        pastMouseEvent_ = EventType::leftMouseUp;
        mouseUpEvents.send(Unit{});
        break;
    case EventType::mouseMoved:
        cancel(mouseMoveEventTask_);
        mouseMoveEventTask_ = deliverWhenQuiet(self, event, screenUnderMouse(), false);
        break;
    case EventType::leftMouseDragged:
        cancel(mouseDraggedEventTask_);
        mouseDraggedEventTask_ = deliverWhenQuiet(self, event, screenUnderMouse(), true);
        break;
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
        const double delta = event.scrollingDeltaY != 0 ? event.scrollingDeltaY : event.scrollingDeltaX;
        // A first event that moves nothing starts no gesture, but still times one.
        if (delta != 0) {
            WeakRef<UserEventMonitor> self(this);
            if (auto* d = delegate()) d->onScrollStart();
            if (!self) return;
            pastMouseEvent_ = EventType::scrollWheel;
        }
    }
    cancel(scrollEndEventTask_);
    scrollEndEventTask_ = endScrollWhenQuiet(WeakRef<UserEventMonitor>(this));
}

Task<void> UserEventMonitor::deliverWhenQuiet(WeakRef<UserEventMonitor> self, Event event,
                                              std::optional<platform::appkit::Screen> screen, bool drag) {
    try {
        co_await platform::runtime::sleep(std::chrono::milliseconds(mouseMoveEventTimeoutMS));
    } catch (const CancellationError&) {
        co_return;
    }
    auto* monitor = self.get();
    auto* d = monitor ? monitor->delegate() : nullptr;
    if (!d) co_return;
    if (drag) d->onMouseDragged(event, screen);
    else d->onMouseMove(event, screen);
}

Task<void> UserEventMonitor::endScrollWhenQuiet(WeakRef<UserEventMonitor> self) {
    try {
        co_await platform::runtime::sleep(std::chrono::milliseconds(scrollEventTimeoutMS));
    } catch (const CancellationError&) {
        co_return;
    }
    auto* monitor = self.get();
    if (!monitor) co_return;
    if (auto* d = monitor->delegate()) d->onScrollEnd();
    if (!self) co_return;
    monitor->pastMouseEvent_ = EventType::leftMouseUp;
}

}  // namespace Scribora
