#pragma once

#include <concepts>
#include <string>

namespace SRExperimentation {

// One A/B experiment as a feature asks for it: the service's identifier, the
// value without a variant, and how a variant reads as a value (it may throw).
template <class Definition>
concept ExperimentDefinition = requires(const std::string& variant) {
    typename Definition::Value;
    { Definition::key() } -> std::convertible_to<std::string>;
    { Definition::defaultValue() } -> std::convertible_to<typename Definition::Value>;
    { Definition::isEnabled() } -> std::convertible_to<bool>;
    { Definition::value(variant) } -> std::convertible_to<typename Definition::Value>;
};

}  // namespace SRExperimentation
