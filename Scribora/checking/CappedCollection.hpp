#pragma once

// A bounded collection, newest first, on a serial executor of its own: when an
// insertion makes it hold more than its capacity, the oldest item goes (and
// `onRemove`, when set, is awaited with it). Items are matched by their text
// identifier; an insertion does not replace an older item of the same
// identifier, it stands in front of it, so lookups meet the newer one first.

#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// The identifier of an item: its `id` field, or `id()` through a pointer.
template <class Item>
struct CappedItemID {
    const std::string& operator()(const Item& item) const { return item.id; }
};
template <class T>
struct CappedItemID<std::shared_ptr<T>> {
    const std::string& operator()(const std::shared_ptr<T>& item) const { return item->id(); }
};

template <class Item, class IDOf = CappedItemID<Item>>
class CappedCollection {
public:
    using OnRemove = std::function<platform::runtime::Task<void>(Item)>;

    explicit CappedCollection(std::size_t capacity = 10, OnRemove onRemove = {})
        : capacity_(capacity), onRemove_(std::move(onRemove)) {}
    CappedCollection(const CappedCollection&) = delete;
    CappedCollection& operator=(const CappedCollection&) = delete;

    std::size_t capacity() const { return capacity_; }
    // A copy of the items, newest first; readable from any executor.
    std::vector<Item> items() const {
        std::lock_guard lock(mutex_);
        return items_;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    // The first item from the front with this identifier.
    std::optional<Item> item(const std::string& id) const {
        std::lock_guard lock(mutex_);
        for (const Item& item : items_) {
            if (IDOf{}(item) == id) return item;
        }
        return std::nullopt;
    }

    // Puts the item at the front; past the capacity the last one is removed.
    platform::runtime::Task<void> insert(Item item) {
        co_await platform::runtime::hopTo(executor_);
        std::size_t count;
        {
            std::lock_guard lock(mutex_);
            items_.insert(items_.begin(), std::move(item));
            count = items_.size();
        }
        if (count > capacity_) {
            auto removing = removeAt(count - 1);
            co_await removing;
        }
    }

    // Removes the item at `index`, if there is one, and awaits `onRemove` with it.
    platform::runtime::Task<void> removeAt(std::size_t index) {
        co_await platform::runtime::hopTo(executor_);
        std::optional<Item> removed;
        {
            std::lock_guard lock(mutex_);
            if (index >= items_.size()) co_return;
            removed = std::move(items_[index]);
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (onRemove_) {
            auto notifying = onRemove_(std::move(*removed));
            co_await notifying;
        }
    }

    // Removes the first item from the front with this identifier, if any.
    platform::runtime::Task<void> remove(std::string id) {
        co_await platform::runtime::hopTo(executor_);
        std::optional<std::size_t> index;
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (IDOf{}(items_[i]) == id) {
                    index = i;
                    break;
                }
            }
        }
        if (!index) co_return;
        auto removing = removeAt(*index);
        co_await removing;
    }

private:
    std::size_t capacity_;
    OnRemove onRemove_;
    platform::runtime::Executor executor_{"CappedCollection"};
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};

}  // namespace Scribora
