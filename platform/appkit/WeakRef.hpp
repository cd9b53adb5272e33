#pragma once

#include <memory>

namespace platform::appkit {

// Base of objects that others hold weakly (window, popover and application
// delegates): a WeakRef to one reads as null once it is destroyed. Main
// thread only, like everything it serves.
class WeakReferenceable {
public:
    WeakReferenceable() = default;
    // A copy is a different object with its own liveness.
    WeakReferenceable(const WeakReferenceable&) {}
    WeakReferenceable& operator=(const WeakReferenceable&) { return *this; }
    virtual ~WeakReferenceable() = default;

    std::weak_ptr<const void> livenessToken() const { return token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : object_(object) {
        if (object) token_ = object->livenessToken();
    }

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace platform::appkit
