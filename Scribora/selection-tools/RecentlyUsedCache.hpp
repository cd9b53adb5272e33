#pragma once

// A map that keeps at most `capacity` entries: a lookup or an insertion makes
// an entry the most recently used, and an insertion beyond the capacity drops
// the least recently used one. Not thread-safe.

#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Scribora {

template <class Key, class Value, class Hash = std::hash<Key>>
class RecentlyUsedCache {
public:
    explicit RecentlyUsedCache(std::size_t capacity) : capacity_(capacity) {}

    std::optional<Value> value(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return std::nullopt;
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->second;
    }

    void insert(const Key& key, Value value) {
        if (const auto found = index_.find(key); found != index_.end()) {
            found->second->second = std::move(value);
            entries_.splice(entries_.begin(), entries_, found->second);
            return;
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        if (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
    }

    void clear() {
        index_.clear();
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    std::size_t capacity_;
    Entries entries_;
    std::unordered_map<Key, typename Entries::iterator, Hash> index_;
};

}  // namespace Scribora
