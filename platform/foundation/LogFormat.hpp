#pragma once

// Unified-log style message formatting with privacy.
//
// Text arguments (%s, %@) are private unless marked {public}; numbers and
// booleans are public unless marked {private}. {private} and {sensitive}
// render "<private>"; {mask.hash} renders "<mask.hash: '...'>", a stable
// digest that lets equal values be matched without revealing them.
//
// Any argument type works that is a string, number or boolean, has a
// `description()` member, has a `logDescription(const T&)` found by
// argument-dependent lookup, is a std::exception or std::error_code, or can be
// written to a std::ostream.

#include "platform/foundation/Text.hpp"

#include <concepts>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform::foundation {

class LogArgument {
public:
    using Value = std::variant<std::string, std::int64_t, std::uint64_t, double, bool>;

    explicit LogArgument(Value value) : value_(std::move(value)) {}
    const Value& value() const { return value_; }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

private:
    Value value_;
};

namespace detail {

template <typename T>
concept HasDescription = requires(const T& value) {
    { value.description() } -> std::convertible_to<std::string>;
};

template <typename T>
concept HasLogDescription = requires(const T& value) {
    { logDescription(value) } -> std::convertible_to<std::string>;
};

template <typename T>
concept Streamable = requires(std::ostream& stream, const T& value) { stream << value; };

template <typename T>
inline constexpr bool isCharPointer =
    std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;

template <typename T>
inline constexpr bool isChar16Pointer =
    std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t>;

}  // namespace detail

template <typename T>
LogArgument makeLogArgument(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return LogArgument(value);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        return LogArgument(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<D>) {
        return LogArgument(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<D>) {
        return LogArgument(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<D> && !detail::HasLogDescription<D>) {
        return makeLogArgument(static_cast<std::underlying_type_t<D>>(value));
    } else if constexpr (detail::isCharPointer<D>) {
        const char* text = value;
        return LogArgument(std::string(text ? text : "(null)"));
    } else if constexpr (detail::isChar16Pointer<D>) {
        const char16_t* text = value;
        return LogArgument(text ? toUtf8(text) : std::string("(null)"));
    } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
        return LogArgument(std::string(std::string_view(value)));
    } else if constexpr (std::is_convertible_v<const D&, std::u16string_view>) {
        return LogArgument(toUtf8(std::u16string_view(value)));
    } else if constexpr (detail::HasDescription<D>) {
        return LogArgument(std::string(value.description()));
    } else if constexpr (detail::HasLogDescription<D>) {
        return LogArgument(std::string(logDescription(value)));
    } else if constexpr (std::is_base_of_v<std::exception, D>) {
        return LogArgument(std::string(value.what()));
    } else if constexpr (std::is_same_v<D, std::error_code>) {
        return LogArgument(value.message());
    } else if constexpr (std::is_same_v<D, std::filesystem::path>) {
        return LogArgument(value.string());
    } else if constexpr (detail::Streamable<D>) {
        std::ostringstream stream;
        stream << value;
        return LogArgument(stream.str());
    } else {
        static_assert(detail::Streamable<D>, "no log description for this type: add description() or logDescription()");
    }
}

// Missing arguments leave their placeholder as written; extra ones are ignored.
std::string formatLogMessage(std::string_view format, std::span<const LogArgument> arguments);

// "<mask.hash: '...'>": base64 of the first 16 bytes of the SHA-256 of `value`.
std::string maskHash(std::string_view value);

}  // namespace platform::foundation
