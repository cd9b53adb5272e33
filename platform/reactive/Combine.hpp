/*
 * Builds one publisher out of several by subscribing the same downstream to each source. Nothing
 * is subscribed until the result is, and each subscription gets its own shared state. Cancelling
 * the result clears the vector of upstream subscriptions, which ends them all.
 */
#pragma once

#include "platform/reactive/Publisher.hpp"

#include <tuple>

namespace platform::reactive {

// Every value of every source, as it comes.
template <class T, class... More>
Publisher<T> merge(Publisher<T> first, More... more) {
    std::vector<Publisher<T>> sources{std::move(first), std::move(more)...};
    return Publisher<T>([sources](Sink<T> down) {
        auto subscriptions = std::make_shared<std::vector<Cancellable>>();
        // A source that replays its current value calls down inside this loop, so such values
        // arrive in argument order.
        for (auto& source : sources) subscriptions->push_back(source.sink(down));
        return Cancellable([subscriptions] { subscriptions->clear(); });
    });
}

// The latest value of each source, once every source has delivered one.
template <class... Ts>
Publisher<std::tuple<Ts...>> combineLatest(Publisher<Ts>... sources) {
    return Publisher<std::tuple<Ts...>>([sources...](Sink<std::tuple<Ts...>> down) {
        auto latest = std::make_shared<std::tuple<std::optional<Ts>...>>();
        auto subscriptions = std::make_shared<std::vector<Cancellable>>();
        // The has_value check must come first, since the second apply dereferences each optional.
        auto emitIfComplete = [latest, down] {
            bool complete = std::apply([](const auto&... values) { return (values.has_value() && ...); }, *latest);
            if (complete) down(std::apply([](const auto&... values) { return std::tuple<Ts...>(*values...); }, *latest));
        };
        // The fold subscribes in argument order. If all sources replay a value, the tuple is
        // completed by the last one, so subscribing emits once and not once per source.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (subscriptions->push_back(std::get<I>(std::tie(sources...)).sink([latest, emitIfComplete](const auto& value) {
                std::get<I>(*latest) = value;
                emitIfComplete();
            })),
             ...);
        }(std::index_sequence_for<Ts...>{});
        return Cancellable([subscriptions] { subscriptions->clear(); });
    });
}

}  // namespace platform::reactive
