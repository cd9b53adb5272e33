/*
 * Routes posted notifications to observers by pairing each callback with a name and object test,
 * which the shared observer list runs at delivery. Direct observers and publisher subscribers go
 * through the same list, so one post reaches both. Registrations last as long as the token that
 * adding them returns.
 */
#include "platform/foundation/NotificationCenter.hpp"

namespace platform::foundation {

namespace {

// The test owns its copy of the name but keeps only the object's address, which is compared and
// never dereferenced.
NotificationObservers<Notification>::Matches matching(std::optional<std::string> name, const void* object) {
    return [name = std::move(name), object](const Notification& notification) {
        return (!name || *name == notification.name) && (!object || object == notification.object);
    };
}

}  // namespace

NotificationCenter::NotificationCenter() : observers_(std::make_shared<NotificationObservers<Notification>>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers may post while statics are torn down.
    static auto* center = new NotificationCenter();
    return *center;
}

ObserverToken NotificationCenter::addObserver(std::optional<std::string> name, const void* object, Callback callback,
                                              runtime::Executor* executor) {
    return observers_->add(matching(std::move(name), object), std::move(callback), executor);
}

void NotificationCenter::post(const Notification& notification) const { observers_->deliver(notification); }

void NotificationCenter::post(std::string name, const void* object, Notification::UserInfo userInfo) const {
    post(Notification{std::move(name), object, std::move(userInfo)});
}

reactive::Publisher<Notification> NotificationCenter::publisher(std::string name, const void* object) const {
    // Captures the list rather than this, so a publisher stays usable after its centre is gone.
    // Nothing is registered until someone subscribes.
    auto observers = observers_;
    return reactive::Publisher<Notification>([observers, name, object](reactive::Sink<Notification> sink) {
        return observers->add(matching(name, object), std::move(sink));
    });
}

}  // namespace platform::foundation
