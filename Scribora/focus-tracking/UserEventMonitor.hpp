#pragma once

// The user's mouse, keyboard and scroll activity in other applications: one
// global event monitor whose events are sorted by type into raw signals,
// debounced moves and drags, scroll gestures with their start and end, and
// calls to the delegate. Key-ups go to the accessibility monitor. Main thread.

#include "Scribora/focus-tracking/UserEventMonitorDelegate.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Executor.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace Scribora {

class AXMonitor;

// An event with the screen under the pointer when it came.
struct ScreenEvent {
    platform::appkit::Event event;
    std::optional<platform::appkit::Screen> screen;
};

class UserEventMonitor : public virtual platform::appkit::WeakReferenceable {
public:
    using Event = platform::appkit::Event;
    using EventType = platform::appkit::EventType;
    using Unit = platform::reactive::Unit;

    static constexpr int scrollEventTimeoutMS = 800;
    static constexpr int mouseMoveEventTimeoutMS = 100;
    // Left mouse down and up, moved, left dragged, key down and up, flags
    // changed and scroll wheel.
    static constexpr platform::appkit::EventMask eventMask = 0x401C66;
    // Left, right, up, down: caret navigation.
    static constexpr std::array<std::uint16_t, 4> arrowKeyCodes = {123, 124, 126, 125};

    // Created on first use; its key-ups go to the shared accessibility monitor.
    static UserEventMonitor& shared();
    UserEventMonitor();
    ~UserEventMonitor() override;
    UserEventMonitor(const UserEventMonitor&) = delete;
    UserEventMonitor& operator=(const UserEventMonitor&) = delete;

    // Installs the global monitor unless one is installed; the system may refuse.
    void start();
    // Removes it and cancels the pending move and scroll-end timers.
    void stop();
    bool isRunning() const { return eventMonitor_.has_value(); }

    // One per left mouse down, with the screen under the pointer.
    platform::reactive::PassthroughSubject<ScreenEvent> clickEvents;
    // One per left mouse up, also while processing is disabled.
    platform::reactive::PassthroughSubject<Unit> mouseUpEvents;
    // One per key down with Command that is not an arrow key.
    platform::reactive::PassthroughSubject<Unit> commandShortcutEvents;
    // One per modifier change while Command is held.
    platform::reactive::PassthroughSubject<Unit> commandKeyPressedEvents;

    UserEventMonitorDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UserEventMonitorDelegate* delegate) { delegate_ = delegate; }
    // While true only left mouse ups are handled.
    bool isEventProcessingDisabled = false;
    // The last mouse state: left mouse down after a click, left mouse up after a
    // mouse up or the end of a scroll, scroll wheel during a scroll gesture.
    EventType pastMouseEvent() const { return pastMouseEvent_; }

    // The accessibility monitor built on this one registers itself here (and
    // leaves when it goes).
    void setAccessibilityMonitor(AXMonitor* monitor);

private:
    void handle(const Event& event);
    void handleScroll(const Event& event);
    AXMonitor* accessibilityMonitor() const;
    // A pending timer: a later event of its kind cancels and replaces it.
    class TimerSlot {
    public:
        ~TimerSlot() { cancel(); }
        void schedule(int milliseconds, std::function<void()> job);
        void cancel();

    private:
        platform::runtime::TimerId pending_ = 0;
    };
    void deliverWhenQuiet(TimerSlot& slot, const Event& event, bool drag);
    void endScrollWhenQuiet();

    platform::appkit::WeakRef<UserEventMonitorDelegate> delegate_;
    platform::appkit::WeakRef<AXMonitor> accessibilityMonitor_;
    std::optional<platform::appkit::EventMonitorToken> eventMonitor_;
    TimerSlot scrollEndEventTask_;
    TimerSlot mouseMoveEventTask_;
    TimerSlot mouseDraggedEventTask_;
    EventType pastMouseEvent_ = EventType::leftMouseUp;
};

}  // namespace Scribora
