#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <string>

namespace SRBase {

// The role every structured error of the system plays: it can be thrown, it
// has a text description, and it carries the backend's or the engine's error
// details. Code that catches one may read them without knowing the concrete
// type (`dynamic_cast<const StructuredError*>`).
//
// A conformer also declares its own `Category` (an equatable enumeration of
// error kinds) and `Category category() const`; see StructuredErrorType.
class StructuredError : public std::exception {
public:
    ~StructuredError() override = default;

    // The error that caused this one, or empty.
    virtual std::exception_ptr underlyingError() const = 0;
    // An HTTP status or the code the backend or engine returned.
    virtual std::optional<int> code() const = 0;
    virtual std::optional<std::string> message() const = 0;
    // The trace identifier the backend or engine gave for this failure.
    virtual std::optional<std::string> traceID() const = 0;

    virtual std::string description() const = 0;

    // The description, kept so that the pointer stays valid while the error lives.
    const char* what() const noexcept final;

private:
    mutable std::string whatText_;
};

// A structured error type together with its category.
template <class E>
concept StructuredErrorType = std::derived_from<E, StructuredError> && std::equality_comparable<typename E::Category> &&
                              requires(const E& error) {
                                  { error.category() } -> std::same_as<typename E::Category>;
                              };

}  // namespace SRBase
