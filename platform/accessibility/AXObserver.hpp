/*
 * Declares an observer that is shared by reference count and created through AXObserverCreate. The
 * free functions are friends that edit its registration list, while its run-loop source decides
 * whether and where callbacks run. A caller creates the observer, adds the source to an executor
 * and registers notifications; the last two may come in either order, but nothing is delivered
 * until both are done.
 */
#pragma once

// Observers of accessibility notifications of one application. Notifications
// are delivered through the observer's run-loop source, on a later pass of the
// executor the source was added to (the main run loop in this system), and
// only while it is added.

#include "platform/accessibility/AXError.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/Node.hpp"
#include "platform/runtime/Executor.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::accessibility {

class AXObserver;
using AXObserverRef = std::shared_ptr<AXObserver>;

class AXObserver : public std::enable_shared_from_this<AXObserver> {
public:
    using Callback = std::function<void(AXObserver& observer, const AXUIElement& element,
                                        const std::string& notification, void* refcon)>;

    ~AXObserver();
    AXObserver(const AXObserver&) = delete;
    AXObserver& operator=(const AXObserver&) = delete;

    ProcessId pid() const { return pid_; }

    // Holds a plain pointer to the executor without owning it, so the executor must outlive the
    // time the source is added. A second addTo() replaces the first executor.
    class RunLoopSource {
    public:
        void addTo(runtime::Executor& executor);
        void remove();
        bool isScheduled() const { return executor_ != nullptr; }

    private:
        friend class AXObserver;
        runtime::Executor* executor_ = nullptr;
    };
    RunLoopSource& runLoopSource() { return source_; }

private:
    friend AXError AXObserverCreate(ProcessId pid, Callback callback, AXObserverRef& observer);
    friend AXError AXObserverAddNotification(const AXObserverRef& observer, const AXUIElement& element,
                                             std::string_view notification, void* refcon);
    friend AXError AXObserverRemoveNotification(const AXObserverRef& observer, const AXUIElement& element,
                                                std::string_view notification);

    struct Registration {
        AXUIElement element;
        std::string notification;
        // Handed back to the callback as it was given; the observer neither reads nor frees it.
        void* refcon;
    };

    AXObserver(ProcessId pid, Callback callback);
    void start();
    void receive(const desktop::Notification& notification);
    bool isRegistered(const AXUIElement& element, std::string_view notification) const;

    ProcessId pid_;
    Callback callback_;
    // Serial of the desktop that was current at construction. It labels the elements passed to
    // callbacks and tells the destructor whether listener_ still applies.
    std::uint64_t desktopSerial_;
    std::uint64_t listener_ = 0;
    // Kept in the order of adding, which decides the match when several registrations fit.
    std::vector<Registration> registrations_;
    RunLoopSource source_;
};

AXError AXObserverCreate(ProcessId pid, AXObserver::Callback callback, AXObserverRef& observer);
// Registering on the application element covers every element of the application.
AXError AXObserverAddNotification(const AXObserverRef& observer, const AXUIElement& element,
                                  std::string_view notification, void* refcon);
AXError AXObserverRemoveNotification(const AXObserverRef& observer, const AXUIElement& element,
                                     std::string_view notification);
// The observer must not be null: it is dereferenced without a check, unlike in the add and remove
// calls.
inline AXObserver::RunLoopSource& AXObserverGetRunLoopSource(const AXObserverRef& observer) {
    return observer->runLoopSource();
}

}  // namespace platform::accessibility
