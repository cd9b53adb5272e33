/*
 * Holds exactly one of three states, loaded with a value, empty or loading, in a variant. States
 * are made through the static factories and then queried, either with the is... tests and data()
 * or by visiting state().
 */
#pragma once

#include <utility>
#include <variant>

namespace Scribora {

// The state of a value that is loaded asynchronously.
template <class T>
class ResourceState {
public:
    struct Loaded {
        T data;
        bool operator==(const Loaded&) const = default;
    };
    // Empty and Loading carry no data, so two of the same kind always compare equal.
    struct Empty {
        bool operator==(const Empty&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };

    static ResourceState loaded(T data) { return ResourceState(Loaded{std::move(data)}); }
    static ResourceState empty() { return ResourceState(Empty{}); }
    static ResourceState loading() { return ResourceState(Loading{}); }

    bool isLoaded() const { return std::holds_alternative<Loaded>(state_); }
    bool isEmpty() const { return std::holds_alternative<Empty>(state_); }
    bool isLoading() const { return std::holds_alternative<Loading>(state_); }
    // The payload of a loaded state, else nullptr.
    const T* data() const {
        // The pointer refers into this object, so it must not be used after the state is
        // reassigned or destroyed.
        const auto* loaded = std::get_if<Loaded>(&state_);
        return loaded ? &loaded->data : nullptr;
    }
    const std::variant<Loaded, Empty, Loading>& state() const { return state_; }

    // Compares the kind of state first, and the data only when both are loaded; this needs an
    // operator== on T.
    friend bool operator==(const ResourceState&, const ResourceState&) = default;

private:
    explicit ResourceState(std::variant<Loaded, Empty, Loading> state) : state_(std::move(state)) {}
    std::variant<Loaded, Empty, Loading> state_;
};

}  // namespace Scribora
