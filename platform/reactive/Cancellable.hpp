#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::reactive {

class CancellableSet;

// A subscription that ends when cancelled or destroyed, whichever comes first.
class Cancellable {
public:
    Cancellable() = default;
    explicit Cancellable(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}
    ~Cancellable() { cancel(); }
    Cancellable(Cancellable&& other) noexcept : onCancel_(std::exchange(other.onCancel_, nullptr)) {}
    Cancellable& operator=(Cancellable&& other) noexcept {
        if (this != &other) {
            cancel();
            onCancel_ = std::exchange(other.onCancel_, nullptr);
        }
        return *this;
    }
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;

    void cancel() {
        if (auto onCancel = std::exchange(onCancel_, nullptr)) onCancel();
    }
    bool isActive() const { return onCancel_ != nullptr; }
    // Hands the subscription to `set`, which ends it when it is cleared or destroyed.
    void store(CancellableSet& set) &&;

private:
    std::function<void()> onCancel_;
};

// The subscriptions an owner holds; they end with it.
class CancellableSet {
public:
    void insert(Cancellable cancellable) { items_.push_back(std::move(cancellable)); }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Cancellable> items_;
};

inline void Cancellable::store(CancellableSet& set) && { set.insert(std::move(*this)); }

// The value of a signal that carries nothing, such as "object will change".
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace platform::reactive
