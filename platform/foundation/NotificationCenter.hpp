#pragma once

#include "platform/foundation/NotificationObservers.hpp"
#include "platform/reactive/Publisher.hpp"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::foundation {

// An observer registration; the observer is removed when it ends.
using ObserverToken = reactive::Cancellable;

// A notification within this process. The object is compared by identity.
struct Notification {
    using UserInfo = std::map<std::string, std::any>;

    std::string name;
    const void* object = nullptr;
    UserInfo userInfo;

    // The user-info value under `key` when it holds a T, else nullptr.
    template <class T>
    const T* value(const std::string& key) const {
        auto found = userInfo.find(key);
        return found == userInfo.end() ? nullptr : std::any_cast<T>(&found->second);
    }
};

// Broadcasts notifications to the observers of this process.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    NotificationCenter();
    static NotificationCenter& defaultCenter();

    // Observes notifications called `name` (every name when none) posted with
    // `object` (any object when nullptr). Without an executor the callback runs
    // at once on the posting thread, else on that executor on a later pass.
    [[nodiscard]] ObserverToken addObserver(std::optional<std::string> name, const void* object, Callback callback,
                                            runtime::Executor* executor = nullptr);

    // Delivers to the matching observers before it returns.
    void post(const Notification& notification) const;
    void post(std::string name, const void* object = nullptr, Notification::UserInfo userInfo = {}) const;

    // The notifications called `name` posted with `object` (any when nullptr).
    reactive::Publisher<Notification> publisher(std::string name, const void* object = nullptr) const;

private:
    std::shared_ptr<NotificationObservers<Notification>> observers_;
};

}  // namespace platform::foundation
