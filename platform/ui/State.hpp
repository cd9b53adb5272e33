#pragma once

#include "platform/reactive/Published.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::ui {

// A read-write handle to a value owned elsewhere: a view's state, a published
// property, a field of either.
template <class T>
class Binding {
public:
    Binding(std::function<T()> get, std::function<void(T)> set) : get_(std::move(get)), set_(std::move(set)) {}

    static Binding constant(T value) {
        return Binding([value] { return value; }, [](T) {});
    }

    T get() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }
    T operator*() const { return get(); }

    // A binding to one field of the bound value.
    template <class M, class U = T>
        requires std::is_class_v<U>
    Binding<M> member(M U::*field) const {
        auto get = get_;
        auto set = set_;
        return Binding<M>([get, field] { return get().*field; },
                          [get, set, field](M value) {
                              T whole = get();
                              whole.*field = std::move(value);
                              set(std::move(whole));
                          });
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
};

// A binding to a published property; the property must outlive it.
template <class T>
Binding<T> bind(reactive::Published<T>& property) {
    return Binding<T>([&property] { return property.get(); }, [&property](T value) { property.set(std::move(value)); });
}

// Storage of one view state, kept by the host for as long as the view that
// declared it stays in the tree. A set that changes the value tells the host.
template <class T>
class StateSlot {
public:
    explicit StateSlot(T initial) : value_(std::move(initial)) {}

    const T& get() const { return value_; }
    void set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value == value_) return;
        }
        value_ = std::move(value);
        if (changed_) changed_();
    }
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    static Binding<T> binding(const std::shared_ptr<StateSlot>& slot) {
        return Binding<T>([slot] { return slot->get(); }, [slot](T value) { slot->set(std::move(value)); });
    }

private:
    T value_;
    std::function<void()> changed_;
};

}  // namespace platform::ui
