#pragma once

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/PropertyValue.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform::foundation {

// A notification between the processes of one user.
struct DistributedNotification {
    std::string name;
    std::optional<std::string> object;
    PropertyValue::Dictionary userInfo;

    friend bool operator==(const DistributedNotification&, const DistributedNotification&) = default;
};

// Broadcasts notifications to the observers of every process of the user,
// this one included. Observers get them on the main executor.
class DistributedNotificationCenter {
public:
    using Callback = std::function<void(const DistributedNotification&)>;

    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    DistributedNotificationCenter(const DistributedNotificationCenter&) = delete;
    DistributedNotificationCenter& operator=(const DistributedNotificationCenter&) = delete;

    static DistributedNotificationCenter& defaultCenter();

    // Observes notifications called `name` (every name when none) posted with
    // `object` (any object when none). The process listens while it has
    // observers; a notification posted before the first one is not seen.
    // Throws std::system_error when the process cannot listen.
    [[nodiscard]] ObserverToken addObserver(std::optional<std::string> name, std::optional<std::string> object,
                                            Callback callback);

    // Sends to every listening process. Throws std::length_error for a
    // notification larger than the transport carries, and
    // std::filesystem::filesystem_error when the socket folder cannot be made.
    void post(std::string name, std::optional<std::string> object = std::nullopt,
              PropertyValue::Dictionary userInfo = {}) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::foundation
