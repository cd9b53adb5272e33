/*
 * A publisher wraps a function that takes a sink and returns a subscription; nothing runs until
 * sink is called. An operator copies its upstream into a new such function, so a chain is a nest
 * of closures: subscribing travels up to the source and values travel back down through the sinks.
 * State an operator needs, such as a count or a timer, is created inside that function and so
 * belongs to one subscription. The timed operators share TimedState and deliver through an
 * Executor.
 */
#pragma once

#include "platform/reactive/SubscriberList.hpp"
#include "platform/runtime/Executor.hpp"

#include <optional>
#include <type_traits>

namespace platform::reactive {

using platform::runtime::Duration;
using platform::runtime::Executor;

// A type-erased stream of values. Subscribing returns the subscription;
// operators build new publishers whose subscriptions hold the upstream one.
template <class T>
class Publisher {
public:
    using Output = T;
    using Subscribe = std::function<Cancellable(Sink<T>)>;

    explicit Publisher(Subscribe subscribe) : subscribe_(std::move(subscribe)) {}

    [[nodiscard]] Cancellable sink(Sink<T> sink) const { return subscribe_(std::move(sink)); }

    // A publisher that delivers `value` to every subscriber at once.
    static Publisher just(T value) {
        // The value is delivered before sink returns, and the subscription is already inactive
        // because nothing is left to cancel.
        return Publisher([value](Sink<T> sink) {
            sink(value);
            return Cancellable();
        });
    }

    // The result type is decayed, so a transform that returns a reference still yields a publisher
    // of plain values.
    template <class F>
    auto map(F transform) const -> Publisher<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto upstream = *this;
        return Publisher<U>([upstream, transform](Sink<U> down) {
            return upstream.sink([transform, down](const T& value) { down(transform(value)); });
        });
    }

    Publisher filter(std::function<bool(const T&)> keep) const {
        auto upstream = *this;
        return Publisher([upstream, keep](Sink<T> down) {
            return upstream.sink([keep, down](const T& value) {
                if (keep(value)) down(value);
            });
        });
    }

    Publisher removeDuplicates(std::function<bool(const T&, const T&)> same) const {
        auto upstream = *this;
        return Publisher([upstream, same](Sink<T> down) {
            auto last = std::make_shared<std::optional<T>>();
            return upstream.sink([same, down, last](const T& value) {
                // The comparison is with the last value delivered, not the last received. If same
                // means a difference below 2, then 1, 2, 3 gives 1, 3: 2 is dropped against 1, and
                // 3 is compared with 1 again.
                if (*last && same(**last, value)) return;
                *last = value;
                // The value is recorded before this call, so one sent from inside the subscriber
                // is compared with the current value.
                down(value);
            });
        });
    }
    Publisher removeDuplicates() const {
        return removeDuplicates([](const T& a, const T& b) { return a == b; });
    }

    Publisher dropFirst(std::size_t count = 1) const {
        auto upstream = *this;
        return Publisher([upstream, count](Sink<T> down) {
            auto seen = std::make_shared<std::size_t>(0);
            return upstream.sink([down, seen, count](const T& value) {
                // With a count of 1, the first value tests 0 >= 1 and is dropped; the second tests
                // 1 >= 1 and passes.
                if ((*seen)++ >= count) down(value);
            });
        });
    }

    // Delivers a value once `quiet` has passed without a newer one.
    Publisher debounce(Duration quiet, Executor& on = Executor::main()) const;
    // Delivers at most one value per `interval`: the first of a burst at once,
    // then the latest (or first) of each interval at its end.
    Publisher throttle(Duration interval, bool latest, Executor& on = Executor::main()) const;
    // Delivers each value on `executor` on a later pass.
    Publisher receiveOn(Executor& executor) const;
    Publisher receiveOnMain() const { return receiveOn(Executor::main()); }

private:
    Subscribe subscribe_;
};

namespace detail {

// Cancels a pending timer and the upstream subscription when the downstream ends.
struct TimedState {
    // Guards alive, timer and the value fields that the derived State structs add.
    std::mutex mutex;
    // Goes false once, in end(). Callbacks test it under the mutex, which stops a timer task that
    // had already begun when its timer was cancelled.
    bool alive = true;
    // Zero means that no timer is pending.
    platform::runtime::TimerId timer = 0;
    Cancellable upstream;

    // The id is taken under the mutex, but both cancellations run after it is released, because
    // cancelling upstream runs code from outside this struct. A second call finds no timer and an
    // empty subscription, and does nothing.
    void end() {
        platform::runtime::TimerId pending;
        {
            std::lock_guard lock(mutex);
            alive = false;
            pending = std::exchange(timer, 0);
        }
        if (pending) Executor::cancelTimer(pending);
        upstream.cancel();
    }
};

}  // namespace detail

template <class T>
Publisher<T> Publisher<T>::debounce(Duration quiet, Executor& on) const {
    auto upstream = *this;
    // Kept by address, so the executor must outlive the publisher and its subscriptions.
    Executor* executor = &on;
    return Publisher([upstream, quiet, executor](Sink<T> down) {
        struct State : detail::TimedState {
            std::optional<T> latest;
        };
        auto state = std::make_shared<State>();
        // The state owns the upstream subscription, which holds the sink below. A strong pointer
        // in that sink would form a cycle, so the returned Cancellable is what keeps the state
        // alive.
        std::weak_ptr<State> weak = state;
        state->upstream = upstream.sink([weak, down, quiet, executor](const T& value) {
            auto state = weak.lock();
            if (!state) return;
            std::lock_guard lock(state->mutex);
            if (!state->alive) return;
            state->latest = value;
            // Each value restarts the wait. With a quiet time of 10 ms and values at 0, 5 and 10
            // ms, only the third is delivered, at 20 ms.
            if (state->timer) Executor::cancelTimer(state->timer);
            state->timer = executor->postAfter(quiet, [weak, down] {
                auto state = weak.lock();
                if (!state) return;
                std::optional<T> value;
                {
                    std::lock_guard lock(state->mutex);
                    if (!state->alive) return;
                    // Cleared so that neither the next value nor end() tries to cancel a timer
                    // that has already fired.
                    state->timer = 0;
                    value = std::exchange(state->latest, std::nullopt);
                }
                // Called without the mutex, so the subscriber may cancel or cause a new upstream
                // value, both of which lock it.
                if (value) down(*value);
            });
        });
        return Cancellable([state] { state->end(); });
    });
}

template <class T>
Publisher<T> Publisher<T>::throttle(Duration interval, bool latest, Executor& on) const {
    auto upstream = *this;
    Executor* executor = &on;
    return Publisher([upstream, interval, latest, executor](Sink<T> down) {
        struct State : detail::TimedState {
            std::optional<T> pending;
            // Empty until the first delivery, which lets the first value through at once.
            std::optional<platform::runtime::Instant> lastEmit;
        };
        auto state = std::make_shared<State>();
        std::weak_ptr<State> weak = state;
        state->upstream = upstream.sink([weak, down, interval, latest, executor](const T& value) {
            auto state = weak.lock();
            if (!state) return;
            std::unique_lock lock(state->mutex);
            if (!state->alive) return;
            auto now = platform::runtime::now();
            // A pending timer blocks direct delivery even when the interval has passed; otherwise
            // a new value could overtake the one waiting for the timer.
            if (!state->timer && (!state->lastEmit || now - *state->lastEmit >= interval)) {
                state->lastEmit = now;
                lock.unlock();
                down(value);
                return;
            }
            // With latest set, a newer value replaces the waiting one; without it, the first to
            // wait is kept.
            if (latest || !state->pending) state->pending = value;
            if (state->timer) return;
            // lastEmit is set here: with no timer pending, the test above can fail only when there
            // was an earlier delivery less than an interval ago.
            state->timer = executor->postAt(*state->lastEmit + interval, [weak, down] {
                auto state = weak.lock();
                if (!state) return;
                std::optional<T> value;
                {
                    std::lock_guard lock(state->mutex);
                    if (!state->alive) return;
                    state->timer = 0;
                    // The delivery at the end of an interval opens a new one, so a value arriving
                    // right after it has to wait.
                    state->lastEmit = platform::runtime::now();
                    value = std::exchange(state->pending, std::nullopt);
                }
                if (value) down(*value);
            });
        });
        return Cancellable([state] { state->end(); });
    });
}

template <class T>
Publisher<T> Publisher<T>::receiveOn(Executor& executor) const {
    auto upstream = *this;
    Executor* target = &executor;
    return Publisher([upstream, target](Sink<T> down) {
        // Cancelling upstream does not withdraw tasks already posted, so each task checks this
        // flag before it delivers.
        auto alive = std::make_shared<std::atomic<bool>>(true);
        auto subscription = std::make_shared<Cancellable>(upstream.sink([alive, down, target](const T& value) {
            // The task holds a copy of the value, since the reference need not outlive this call.
            target->post([alive, down, value] {
                if (*alive) down(value);
            });
        }));
        return Cancellable([alive, subscription] {
            *alive = false;
            subscription->cancel();
        });
    });
}

}  // namespace platform::reactive
