#pragma once

#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Executor.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::foundation {

// The observers of a notification centre: each with the test it applies to a
// notification and its callback. Delivery works on a snapshot, so callbacks
// may add or remove observers; one removed during a delivery gets nothing more.
template <class Notification>
class NotificationObservers : public std::enable_shared_from_this<NotificationObservers<Notification>> {
public:
    using Matches = std::function<bool(const Notification&)>;
    using Callback = std::function<void(const Notification&)>;

    // With an executor the callback runs there on a later pass, else at once
    // on the delivering thread.
    reactive::Cancellable add(Matches matches, Callback callback, runtime::Executor* executor = nullptr) {
        auto entry = std::make_shared<Entry>(std::move(matches), std::move(callback), executor);
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        }
        std::weak_ptr<NotificationObservers> weakSelf = this->shared_from_this();
        return reactive::Cancellable([weakSelf, entry] {
            entry->active = false;
            if (auto self = weakSelf.lock()) self->remove(entry);
        });
    }

    void deliver(const Notification& notification) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            if (!entry->active || !entry->matches(notification)) continue;
            if (entry->executor) {
                entry->executor->post([entry, notification] {
                    if (entry->active) entry->callback(notification);
                });
            } else {
                entry->callback(notification);
            }
        }
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        Entry(Matches m, Callback c, runtime::Executor* e)
            : matches(std::move(m)), callback(std::move(c)), executor(e) {}
        Matches matches;
        Callback callback;
        runtime::Executor* executor;
        std::atomic<bool> active{true};
    };

    void remove(const std::shared_ptr<Entry>& entry) {
        std::lock_guard lock(mutex_);
        std::erase(entries_, entry);
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform::foundation
