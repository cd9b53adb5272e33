#pragma once

// What the simulated applications store and answer for an attribute. This is
// the model's own form; platform/accessibility turns it into the values of the
// accessibility API.

#include "platform/desktop/Geometry.hpp"
#include "platform/foundation/TextRange.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::desktop {

using ProcessId = std::int32_t;
using NodeId = std::uint64_t;
using foundation::TextRange;

struct AttributedText {
    std::u16string string;
    friend bool operator==(const AttributedText&, const AttributedText&) = default;
};

struct Url {
    std::string absoluteString;
    friend bool operator==(const Url&, const Url&) = default;
};

// The addressee of a request: the system-wide element (pid 0), an
// application (node 0) or one element of an application.
struct ElementLink {
    ProcessId pid = 0;
    NodeId node = 0;

    bool isSystemWide() const { return pid == 0; }
    bool isApplication() const { return pid != 0 && node == 0; }
    friend bool operator==(const ElementLink&, const ElementLink&) = default;
};

// A position in the text of a container (a web area): what text markers carry.
struct TextPosition {
    NodeId container = 0;
    std::int64_t index = 0;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

struct TextSpan {
    TextPosition start;
    TextPosition end;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

using Data = std::vector<std::uint8_t>;

struct AttributeValue {
    using List = std::vector<AttributeValue>;
    // monostate: the attribute exists but holds no value.
    using Storage = std::variant<std::monostate, std::u16string, AttributedText, bool, std::int64_t, double, Url, Data,
                                 ElementLink, Rect, Point, Size, TextRange, TextPosition, TextSpan, List>;

    Storage storage;

    AttributeValue() = default;
    template <typename T>
        requires std::is_constructible_v<Storage, T&&> && (!std::is_same_v<std::decay_t<T>, AttributeValue>)
    AttributeValue(T&& value) : storage(std::forward<T>(value)) {}
    AttributeValue(const char16_t* text) : storage(std::u16string(text)) {}
    AttributeValue(int value) : storage(std::int64_t{value}) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(storage); }
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&storage);
    }
    // The plain text of a text or attributed-text value.
    const std::u16string* text() const {
        if (const auto* plain = get<std::u16string>()) return plain;
        if (const auto* attributed = get<AttributedText>()) return &attributed->string;
        return nullptr;
    }

    friend bool operator==(const AttributeValue&, const AttributeValue&) = default;
};

}  // namespace platform::desktop
