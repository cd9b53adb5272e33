#pragma once

// Values that flow up the view tree: a view reports a value under a key
// (`.preference(key, value)`), and a container told of the key
// (`.onPreferenceChange(key, action)`) hears the combined value of
// everything inside it whenever that value changes. Hidden views report too.
// Declare keys as inline constants, like environment keys.

#include <functional>
#include <string>

namespace platform::ui {

template <class T>
struct PreferenceKey {
    std::string name;
    T defaultValue;
    // Folds the next value reported (in tree order) into the combined one.
    std::function<void(T& value, const T& next)> reduce = [](T& value, const T& next) { value = next; };
};

}  // namespace platform::ui
