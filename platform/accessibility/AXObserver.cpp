/*
 * Turns desktop notifications into callbacks that run later, on an executor. AXObserverCreate
 * builds an observer and calls start(), which subscribes receive() to the current desktop;
 * AXObserverAddNotification fills the registration list that receive() searches. A match is posted
 * instead of called directly, and the posted task checks the observer, its source and the
 * registration again before it calls back.
 */
#include "platform/accessibility/AXObserver.hpp"

#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/Desktop.hpp"

#include <algorithm>

namespace platform::accessibility {

using desktop::Desktop;

AXObserver::AXObserver(ProcessId pid, Callback callback)
    : pid_(pid), callback_(std::move(callback)), desktopSerial_(Desktop::current().serial()) {}

void AXObserver::start() {
    // The desktop's listener holds a weak reference, so the subscription does not keep the
    // observer alive and its destructor can still run.
    std::weak_ptr<AXObserver> weak = weak_from_this();
    listener_ = Desktop::current().addListener([weak](const desktop::Notification& notification) {
        if (auto observer = weak.lock()) observer->receive(notification);
    });
}

AXObserver::~AXObserver() {
    Desktop& current = Desktop::current();
    // A listener number means something only to the desktop that issued it. If another desktop is
    // current by now, the number could belong to someone else's listener there, so nothing is
    // removed.
    if (current.serial() == desktopSerial_) current.removeListener(listener_);
}

void AXObserver::RunLoopSource::addTo(runtime::Executor& executor) { executor_ = &executor; }
void AXObserver::RunLoopSource::remove() { executor_ = nullptr; }

bool AXObserver::isRegistered(const AXUIElement& element, std::string_view notification) const {
    return std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& registration) {
        return registration.element == element && registration.notification == notification;
    });
}

void AXObserver::receive(const desktop::Notification& notification) {
    // A notification that arrives while the source is on no executor is dropped, not kept for a
    // later addTo().
    if (notification.element.pid != pid_ || !source_.executor_) return;
    const AXUIElement element = AXUIElement::fromLink(desktopSerial_, notification.element);
    const AXUIElement application = AXUIElement::fromLink(desktopSerial_, {pid_, 0});
    for (const Registration& registration : registrations_) {
        if (registration.notification != notification.name) continue;
        // A registration matches on the source element itself or on its application, which is node
        // 0. For pid 501 and node 7, registrations on {501, 7} and {501, 0} match, while {501, 9}
        // does not. The earliest added match wins and supplies the refcon.
        if (registration.element != element && registration.element != application) continue;
        std::weak_ptr<AXObserver> weak = weak_from_this();
        // Kept apart from the source element because the later check must find this very
        // registration, which may be on the application element.
        const AXUIElement registered = registration.element;
        source_.executor_->post([weak, element, registered, name = notification.name, refcon = registration.refcon] {
            auto observer = weak.lock();
            // Removed or unscheduled in the meantime: the notification is dropped.
            if (!observer || !observer->source_.isScheduled() || !observer->isRegistered(registered, name)) return;
            observer->callback_(*observer, element, name, refcon);
        });
        return;  // one delivery per notification, as the platform does
    }
}

AXError AXObserverCreate(ProcessId pid, AXObserver::Callback callback, AXObserverRef& observer) {
    if (!AXIsProcessTrusted()) return AXError::apiDisabled;
    if (pid <= 0 || !callback) return AXError::illegalArgument;
    // The constructor is private, which rules out std::make_shared here. start() has to follow
    // once the shared pointer exists, since weak_from_this() yields an empty pointer before that.
    observer = AXObserverRef(new AXObserver(pid, std::move(callback)));
    observer->start();
    return AXError::success;
}

AXError AXObserverAddNotification(const AXObserverRef& observer, const AXUIElement& element,
                                  std::string_view notification, void* refcon) {
    if (!AXIsProcessTrusted()) return AXError::apiDisabled;
    if (!observer) return AXError::invalidUIElementObserver;
    Desktop& current = Desktop::current();
    if (element.desktopSerial() != current.serial() || !current.exists(element.link())) {
        return AXError::invalidUIElement;
    }
    if (element.link().pid != observer->pid_) return AXError::illegalArgument;
    // The same element and name may be registered once; a second attempt fails even with a
    // different refcon, and the first refcon stays.
    if (observer->isRegistered(element, notification)) return AXError::notificationAlreadyRegistered;
    observer->registrations_.push_back({element, std::string(notification), refcon});
    return AXError::success;
}

AXError AXObserverRemoveNotification(const AXObserverRef& observer, const AXUIElement& element,
                                     std::string_view notification) {
    if (!observer) return AXError::invalidUIElementObserver;
    auto& registrations = observer->registrations_;
    const auto found = std::find_if(registrations.begin(), registrations.end(), [&](const auto& registration) {
        return registration.element == element && registration.notification == notification;
    });
    if (found == registrations.end()) return AXError::notificationNotRegistered;
    // Deliveries already posted for this registration are dropped when they run, because they look
    // it up again.
    registrations.erase(found);
    return AXError::success;
}

}  // namespace platform::accessibility
