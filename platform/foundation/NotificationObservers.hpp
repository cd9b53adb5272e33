#pragma once

#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/SubscriberList.hpp"
#include "platform/runtime/Executor.hpp"

#include <atomic>
#include <functional>
#include <memory>

namespace platform::foundation {

// The observers of a notification centre: each with the test it applies to a
// notification and its callback. Delivery works on a snapshot (a subscriber
// list), so callbacks may add or remove observers; one removed during a
// delivery gets nothing more.
template <class Notification>
class NotificationObservers {
public:
    using Matches = std::function<bool(const Notification&)>;
    using Callback = std::function<void(const Notification&)>;

    // With an executor the callback runs there on a later pass, else at once
    // on the delivering thread.
    reactive::Cancellable add(Matches matches, Callback callback, runtime::Executor* executor = nullptr) {
        if (!executor) {
            return subscribers_->add([matches = std::move(matches), callback = std::move(callback)](const Notification& n) {
                if (matches(n)) callback(n);
            });
        }
        // A delivery already posted is dropped when the observer is removed before its pass.
        auto active = std::make_shared<std::atomic<bool>>(true);
        auto shared = std::make_shared<Callback>(std::move(callback));
        auto subscription = std::make_shared<reactive::Cancellable>(
            subscribers_->add([matches = std::move(matches), shared, executor, active](const Notification& n) {
                if (!matches(n)) return;
                executor->post([shared, active, n] {
                    if (*active) (*shared)(n);
                });
            }));
        return reactive::Cancellable([active, subscription] {
            *active = false;
            subscription->cancel();
        });
    }

    void deliver(const Notification& notification) const { subscribers_->send(notification); }

    std::size_t count() const { return subscribers_->count(); }

private:
    std::shared_ptr<reactive::SubscriberList<Notification>> subscribers_ =
        std::make_shared<reactive::SubscriberList<Notification>>();
};

}  // namespace platform::foundation
