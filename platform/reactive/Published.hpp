#pragma once

#include "platform/reactive/Subject.hpp"

namespace platform::reactive {

// An object whose published properties announce a change before it happens,
// so that views built from it are re-evaluated.
class ObservableObject {
public:
    virtual ~ObservableObject() = default;
    const PassthroughSubject<Unit>& objectWillChange() const { return objectWillChange_; }

private:
    PassthroughSubject<Unit> objectWillChange_;
};

// A published property. A subscriber gets the current value at once; a set
// emits the new value synchronously before storing it, so a subscriber that
// reads the property inside its callback still sees the old value.
template <class T>
class Published {
public:
    Published() : Published(T{}) {}
    explicit Published(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
    Published(ObservableObject& owner, T initial) : Published(std::move(initial)) { owner_ = &owner; }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return state_->value; }
    const T& operator*() const { return state_->value; }
    const T* operator->() const { return &state_->value; }
    operator const T&() const { return state_->value; }

    void set(T value) {
        if (owner_) owner_->objectWillChange().send(Unit{});
        state_->subscribers->send(value);
        state_->value = std::move(value);
    }
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // The property's publisher (its projected value).
    Publisher<T> publisher() const {
        auto state = state_;
        return Publisher<T>([state](Sink<T> sink) {
            sink(state->value);
            return state->subscribers->add(std::move(sink));
        });
    }
    [[nodiscard]] Cancellable sink(Sink<T> sink) const { return publisher().sink(std::move(sink)); }

private:
    struct State {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        std::shared_ptr<SubscriberList<T>> subscribers = std::make_shared<SubscriberList<T>>();
    };
    std::shared_ptr<State> state_;
    ObservableObject* owner_ = nullptr;
};

// Sets `target` to every value `source` delivers, for as long as the returned
// subscription lives (the owner of `target` keeps it).
template <class T>
[[nodiscard]] Cancellable assign(const Publisher<T>& source, Published<T>& target) {
    return source.sink([&target](const T& value) { target.set(value); });
}

}  // namespace platform::reactive
