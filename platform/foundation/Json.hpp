#pragma once

// Strict decoding and encoding helpers over nlohmann::json, shared by every
// record's decoder:
//
//   Foo Foo::fromJson(const json::Json& j) {
//       return Foo{json::required<std::string>(j, "name"), json::optional<int>(j, "count")};
//   }
//   json::Json Foo::toJson() const {
//       json::Json j = json::Json::object();
//       json::set(j, "name", name);
//       json::setIfPresent(j, "count", count);
//       return j;
//   }
//
// Types decode through Codec<T>: built in for bool, integers, floating point,
// std::string, std::u16string, Json, std::optional, std::vector and
// std::map<std::string, T>; a type with `static T fromJson(const Json&)` and
// `Json toJson() const` works as is; any other type (an enum) specialises Codec.

#include "platform/foundation/Text.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::foundation::json {

using Json = nlohmann::json;

class DecodingError : public std::exception {
public:
    enum class Kind {
        keyNotFound,    // a required key is absent
        valueNotFound,  // a required value is null
        typeMismatch,   // the value has another type or does not fit
        dataCorrupted,  // the value has the type but not an allowed value, or the text is no JSON
    };

    DecodingError(Kind kind, std::string expected, std::string found = {});

    Kind kind() const { return kind_; }
    // Keys and array indices from the outermost value in, e.g. {"items", "[2]", "name"}.
    const std::vector<std::string>& codingPath() const { return path_; }
    // The path as text, e.g. "items[2].name"; empty at the top level.
    std::string keyPath() const;
    const std::string& expected() const { return expected_; }
    const std::string& found() const { return found_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // The same error one level further out, under `component` (a key or "[index]").
    DecodingError nestedIn(std::string component) const;

private:
    void composeMessage();

    Kind kind_;
    std::string expected_;
    std::string found_;
    std::vector<std::string> path_;
    std::string message_;
};

// "null", "boolean", "integer", "fraction", "string", "array", "object".
std::string typeName(const Json& value);

[[noreturn]] void throwTypeMismatch(const Json& value, std::string expected);

// Arrays and objects nested deeper than this are refused: serialising, copying
// and comparing a value recurse once per level.
inline constexpr std::size_t kMaximumNestingDepth = 512;

// Parses JSON text; throws DecodingError (dataCorrupted) when it is not JSON,
// nests deeper than kMaximumNestingDepth or holds a number beyond the double range.
Json parse(std::string_view text);
// Serialises without ever throwing on ill-formed UTF-8 (replaced by U+FFFD).
std::string serialize(const Json& value, int indent = -1);

template <typename T>
struct Codec;

template <typename T>
T decode(const Json& value) {
    return Codec<T>::decode(value);
}

template <typename T>
Json encode(const T& value) {
    return Codec<T>::encode(value);
}

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

const Json* findMember(const Json& object, std::string_view key);

template <typename T>
T decodeNested(const Json& value, std::string component) {
    try {
        return Codec<T>::decode(value);
    } catch (const DecodingError& error) {
        throw error.nestedIn(std::move(component));
    }
}

}  // namespace detail

// The value under `key`: present, not null and of type T.
template <typename T>
T required(const Json& object, std::string_view key) {
    const Json* value = detail::findMember(object, key);
    if (!value) {
        throw DecodingError(DecodingError::Kind::keyNotFound, "key").nestedIn(std::string(key));
    }
    if (value->is_null() && !detail::IsOptional<T>::value) {
        throw DecodingError(DecodingError::Kind::valueNotFound, "value", "null")
            .nestedIn(std::string(key));
    }
    return detail::decodeNested<T>(*value, std::string(key));
}

// The value under `key`, or nullopt when the key is absent or null; a value of
// another type is still an error.
template <typename T>
std::optional<T> optional(const Json& object, std::string_view key) {
    const Json* value = detail::findMember(object, key);
    if (!value || value->is_null()) return std::nullopt;
    return detail::decodeNested<T>(*value, std::string(key));
}

// The value under `key`, which must be present but may be null.
template <typename T>
std::optional<T> nullable(const Json& object, std::string_view key) {
    return required<std::optional<T>>(object, key);
}

template <typename T>
void set(Json& object, std::string_view key, const T& value) {
    object[std::string(key)] = Codec<T>::encode(value);
}

// Leaves the key out when `value` is nullopt.
template <typename T>
void setIfPresent(Json& object, std::string_view key, const std::optional<T>& value) {
    if (value) set(object, key, *value);
}

// ---- built-in codecs -------------------------------------------------------

template <>
struct Codec<Json> {
    static Json decode(const Json& value) { return value; }
    static Json encode(const Json& value) { return value; }
};

template <>
struct Codec<bool> {
    static bool decode(const Json& value) {
        if (!value.is_boolean()) throwTypeMismatch(value, "boolean");
        return value.get<bool>();
    }
    static Json encode(bool value) { return value; }
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct Codec<T> {
    static T decode(const Json& value) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (std::in_range<T>(number)) return static_cast<T>(number);
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (std::in_range<T>(number)) return static_cast<T>(number);
        } else if (value.is_number_float()) {
            // 3.0 and 1e3 are whole numbers; 1.5 is not.
            const double number = value.get<double>();
            if (std::isfinite(number) && std::trunc(number) == number && fitsAsWhole(number)) {
                return static_cast<T>(number);
            }
        } else {
            throwTypeMismatch(value, "integer");
        }
        throw DecodingError(DecodingError::Kind::typeMismatch, "integer that fits", typeName(value));
    }
    static Json encode(T value) { return value; }

private:
    static bool fitsAsWhole(double number) {
        // 2^digits is exactly representable and is the first value past the maximum.
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        return number < limit && number >= (std::is_signed_v<T> ? -limit : 0.0);
    }
};

template <std::floating_point T>
struct Codec<T> {
    static T decode(const Json& value) {
        if (!value.is_number()) throwTypeMismatch(value, "number");
        const double number = value.get<double>();
        if (std::is_same_v<T, float> && std::isfinite(number) &&
            std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw DecodingError(DecodingError::Kind::typeMismatch, "number that fits", typeName(value));
        }
        return static_cast<T>(number);
    }
    static Json encode(T value) { return value; }
};

template <>
struct Codec<std::string> {
    static std::string decode(const Json& value) {
        if (!value.is_string()) throwTypeMismatch(value, "string");
        return value.get<std::string>();
    }
    static Json encode(const std::string& value) { return value; }
};

template <>
struct Codec<std::u16string> {
    static std::u16string decode(const Json& value) { return toUtf16(Codec<std::string>::decode(value)); }
    static Json encode(const std::u16string& value) { return toUtf8(value); }
};

template <typename T>
struct Codec<std::optional<T>> {
    static std::optional<T> decode(const Json& value) {
        if (value.is_null()) return std::nullopt;
        return Codec<T>::decode(value);
    }
    static Json encode(const std::optional<T>& value) { return value ? Codec<T>::encode(*value) : Json(nullptr); }
};

template <typename T>
struct Codec<std::vector<T>> {
    static std::vector<T> decode(const Json& value) {
        if (!value.is_array()) throwTypeMismatch(value, "array");
        std::vector<T> result;
        result.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            result.push_back(detail::decodeNested<T>(value[index], "[" + std::to_string(index) + "]"));
        }
        return result;
    }
    static Json encode(const std::vector<T>& values) {
        Json result = Json::array();
        for (const auto& element : values) result.push_back(Codec<T>::encode(element));
        return result;
    }
};

template <typename T>
struct Codec<std::map<std::string, T>> {
    static std::map<std::string, T> decode(const Json& value) {
        if (!value.is_object()) throwTypeMismatch(value, "object");
        std::map<std::string, T> result;
        for (const auto& [key, element] : value.items()) {
            result.emplace(key, detail::decodeNested<T>(element, key));
        }
        return result;
    }
    static Json encode(const std::map<std::string, T>& values) {
        Json result = Json::object();
        for (const auto& [key, element] : values) result[key] = Codec<T>::encode(element);
        return result;
    }
};

// Records: a static fromJson and a toJson member.
template <typename T>
    requires requires(const Json& j, const T& t) {
        { T::fromJson(j) } -> std::convertible_to<T>;
        { t.toJson() } -> std::convertible_to<Json>;
    }
struct Codec<T> {
    static T decode(const Json& value) { return T::fromJson(value); }
    static Json encode(const T& value) { return value.toJson(); }
};

// An enum read from its raw value: `fromRawValue(text)` gives the case or
// none; a string that names no case is dataCorrupted, expecting `expected`.
template <typename FromRawValue>
auto decodeRawValue(const Json& value, FromRawValue&& fromRawValue, std::string expected) {
    const auto text = Codec<std::string>::decode(value);
    if (auto decoded = fromRawValue(text)) return *decoded;
    throw DecodingError(DecodingError::Kind::dataCorrupted, std::move(expected), text);
}

}  // namespace platform::foundation::json
