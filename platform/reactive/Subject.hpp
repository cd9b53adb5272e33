/*
 * Two sources that code can push values into, both built on a SubscriberList that does the
 * delivery. The list and any stored value sit behind a shared pointer, so copies of a subject
 * share them, send can be const, and a publisher stays usable after its subject is gone.
 */
#pragma once

#include "platform/reactive/Publisher.hpp"

namespace platform::reactive {

// Sends each value to the subscribers it has at that moment.
template <class T>
class PassthroughSubject {
public:
    void send(const T& value) const { subscribers_->send(value); }
    Publisher<T> publisher() const {
        auto list = subscribers_;
        return Publisher<T>([list](Sink<T> sink) { return list->add(std::move(sink)); });
    }
    [[nodiscard]] Cancellable sink(Sink<T> sink) const { return subscribers_->add(std::move(sink)); }
    std::size_t subscriberCount() const { return subscribers_->count(); }

private:
    std::shared_ptr<SubscriberList<T>> subscribers_ = std::make_shared<SubscriberList<T>>();
};

// Holds a value; a new subscriber gets it at once, then every value sent.
template <class T>
class CurrentValueSubject {
public:
    explicit CurrentValueSubject(T initial) : state_(std::make_shared<State>(std::move(initial))) {}

    const T& value() const { return state_->value; }
    void send(T value) const {
        // Stored before it is sent, so a subscriber that calls value() in its callback sees the
        // new value, unlike with Published.
        state_->value = std::move(value);
        state_->subscribers->send(state_->value);
    }
    Publisher<T> publisher() const {
        auto state = state_;
        return Publisher<T>([state](Sink<T> sink) {
            // The replay comes before the sink is moved into the list, after which it could no
            // longer be called here.
            sink(state->value);
            return state->subscribers->add(std::move(sink));
        });
    }
    // Goes through publisher() to get the replay; adding to the list directly would skip it.
    [[nodiscard]] Cancellable sink(Sink<T> sink) const { return publisher().sink(std::move(sink)); }

private:
    struct State {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        std::shared_ptr<SubscriberList<T>> subscribers = std::make_shared<SubscriberList<T>>();
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform::reactive
