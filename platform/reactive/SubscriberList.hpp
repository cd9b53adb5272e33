#pragma once

#include "platform/reactive/Cancellable.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::reactive {

template <class T>
using Sink = std::function<void(const T&)>;

// The subscribers of a subject. Delivery works on a snapshot, so a subscriber
// may subscribe or cancel from inside its own callback; one cancelled during a
// delivery gets nothing more.
template <class T>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<T>> {
public:
    Cancellable add(Sink<T> sink) {
        auto entry = std::make_shared<Entry>(std::move(sink));
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        }
        std::weak_ptr<SubscriberList> weakList = this->shared_from_this();
        return Cancellable([weakList, entry] {
            entry->active = false;
            if (auto list = weakList.lock()) list->remove(entry);
        });
    }

    void send(const T& value) {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (auto& entry : snapshot)
            if (entry->active) entry->sink(value);
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        explicit Entry(Sink<T> s) : sink(std::move(s)) {}
        Sink<T> sink;
        std::atomic<bool> active{true};
    };

    void remove(const std::shared_ptr<Entry>& entry) {
        std::lock_guard lock(mutex_);
        std::erase(entries_, entry);
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform::reactive
