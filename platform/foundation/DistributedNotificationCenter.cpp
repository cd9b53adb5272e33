/*
 * Turns a notification into a binary property list for the user's notification sockets, and turns
 * arriving messages back into observer calls. post() encodes and sends without touching the local
 * observers. Incoming bytes are decoded in the receiver's callback, then posted to the main
 * executor, where the observer list matches and delivers them. Centre and observer tokens share
 * one State, whose mutex ties the receiver's life to the observer count: adding an observer starts
 * it, cancelling the last one drops it.
 */
#include "platform/foundation/DistributedNotificationCenter.hpp"

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/NotificationSocket.hpp"
#include "platform/foundation/PropertyList.hpp"

#include <mutex>
#include <stdexcept>

namespace platform::foundation {

namespace {

std::string encodeMessage(const DistributedNotification& notification) {
    PropertyValue::Dictionary message{{"name", notification.name}, {"userInfo", notification.userInfo}};
    // The key is left out when there is no object, so decodeMessage gives back nullopt and not an
    // empty string.
    if (notification.object) message.emplace("object", *notification.object);
    return encodePropertyList(PropertyValue(std::move(message)), PropertyListFormat::binary);
}

const Logger& distributedNotificationCenterLog() {
    static const Logger logger("com.scribora.platform", "DistributedNotifications");
    return logger;
}

// Any process of the user may send anything: what is no notification is
// dropped with a line saying why, and the listener goes on.
std::optional<DistributedNotification> decodeMessage(std::string_view bytes) {
    std::optional<PropertyValue> decoded;
    try {
        decoded = readPropertyList(bytes);
    } catch (const PropertyListError& error) {
        distributedNotificationCenterLog().error("Dropped a notification message of %{public}zu bytes: %{public}s", bytes.size(),
                    std::string(error.what()));
        return std::nullopt;
    }
    // Points into `decoded`, as do the fields looked up below, so strings and dictionaries are
    // copied out before returning.
    const auto* message = decoded->dictionary();
    if (!message) return std::nullopt;
    auto field = [message](const char* key) -> const PropertyValue* {
        auto found = message->find(key);
        return found == message->end() ? nullptr : &found->second;
    };
    const auto* name = field("name");
    if (!name || !name->string()) return std::nullopt;
    DistributedNotification notification{*name->string(), std::nullopt, {}};
    // A missing object is fine, but one that is not a string rejects the whole message; userInfo
    // follows the same rule and stays empty when missing.
    if (const auto* object = field("object")) {
        if (!object->string()) return std::nullopt;
        notification.object = *object->string();
    }
    if (const auto* userInfo = field("userInfo")) {
        if (!userInfo->dictionary()) return std::nullopt;
        notification.userInfo = *userInfo->dictionary();
    }
    return notification;
}

}  // namespace

struct DistributedNotificationCenter::State {
    std::mutex mutex;
    std::shared_ptr<NotificationObservers<DistributedNotification>> observers =
        std::make_shared<NotificationObservers<DistributedNotification>>();
    std::unique_ptr<NotificationSocketReceiver> receiver;

    void listenIfNeeded() {
        // If building the receiver throws, `receiver` stays null and the next addObserver tries
        // again.
        if (receiver) return;
        std::weak_ptr<NotificationObservers<DistributedNotification>> weakObservers = observers;
        receiver = std::make_unique<NotificationSocketReceiver>([weakObservers](std::string_view bytes) {
            auto notification = decodeMessage(bytes);
            if (!notification) return;
            // Only the weak pointer travels with the notification, so one still queued when the
            // observer list is gone is dropped at delivery.
            runtime::Executor::main().post([weakObservers, notification = std::move(*notification)] {
                if (auto observers = weakObservers.lock()) observers->deliver(notification);
            });
        });
    }

    // Counts under the mutex addObserver holds, so the receiver cannot be dropped between an
    // observer's listenIfNeeded and its add. A later observer builds a new receiver.
    void stopListeningIfUnobserved() {
        std::lock_guard lock(mutex);
        if (observers->count() == 0) receiver.reset();
    }
};

DistributedNotificationCenter::DistributedNotificationCenter() : state_(std::make_shared<State>()) {}

DistributedNotificationCenter::~DistributedNotificationCenter() = default;

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter() {
    // Never destroyed: the reader thread may still deliver while statics are torn down.
    static auto* center = new DistributedNotificationCenter();
    return *center;
}

ObserverToken DistributedNotificationCenter::addObserver(std::optional<std::string> name,
                                                         std::optional<std::string> object, Callback callback) {
    std::lock_guard lock(state_->mutex);
    // Listening comes first: if it throws, no observer has been registered.
    state_->listenIfNeeded();
    auto matches = [name = std::move(name), object = std::move(object)](const DistributedNotification& notification) {
        // An observer asking for object "a" does not get a notification without an object, since a
        // filled optional never equals an empty one.
        return (!name || *name == notification.name) && (!object || object == notification.object);
    };
    auto registration = std::make_shared<ObserverToken>(state_->observers->add(std::move(matches), std::move(callback)));
    std::weak_ptr<State> weakState = state_;
    return ObserverToken([registration, weakState] {
        // Cancel before counting, or this observer would still be counted and the receiver kept.
        // The state is held weakly because a token may outlive its centre.
        registration->cancel();
        if (auto state = weakState.lock()) state->stopListeningIfUnobserved();
    });
}

void DistributedNotificationCenter::post(std::string name, std::optional<std::string> object,
                                         PropertyValue::Dictionary userInfo) const {
    const std::string message = encodeMessage({std::move(name), std::move(object), std::move(userInfo)});
    // Measured after encoding, so keys and format overhead count towards the limit; a message of
    // exactly the limit is sent.
    if (message.size() > kMaximumNotificationMessageSize)
        throw std::length_error("distributed notification too large: " + std::to_string(message.size()) + " bytes");
    sendToNotificationSockets(message);
}

}  // namespace platform::foundation
