#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform::runtime {

// A value made on first use, exactly once, even when first used from several
// threads at the same time. Shared instances are built on this.
template <class T>
class Lazy {
public:
    explicit Lazy(std::function<std::unique_ptr<T>()> make = [] { return std::make_unique<T>(); })
        : make_(std::move(make)) {}

    T& get() {
        std::call_once(once_, [this] { value_ = make_(); });
        return *value_;
    }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }

private:
    std::function<std::unique_ptr<T>()> make_;
    std::once_flag once_;
    std::unique_ptr<T> value_;
};

}  // namespace platform::runtime
