#pragma once

// The values that cross the accessibility API: texts, attributed texts,
// Booleans, numbers, URLs, data, element references, boxed geometry and
// ranges (AXValue), text markers and arrays of values.

#include "platform/accessibility/AXError.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/desktop/AttributeValue.hpp"
#include "platform/desktop/Geometry.hpp"
#include "platform/foundation/TextRange.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::accessibility {

using desktop::Point;
using desktop::Rect;
using desktop::Size;
using CFRange = foundation::TextRange;

struct AttributedString {
    std::u16string string;
    friend bool operator==(const AttributedString&, const AttributedString&) = default;
};

struct URL {
    std::string absoluteString;
    friend bool operator==(const URL&, const URL&) = default;
};

using Data = std::vector<std::uint8_t>;

// A number as the platform boxes it: an integer or a floating-point value.
struct Number {
    std::variant<std::int64_t, double> storage;

    // The value when it is exactly a signed 64-bit integer.
    std::optional<std::int64_t> exactInteger() const;
    double doubleValue() const;
    friend bool operator==(const Number&, const Number&) = default;
};

enum class AXValueType { cgPoint = 1, cgSize = 2, cgRect = 3, cfRange = 4, axError = 5 };

// A boxed point, size, rectangle, range or error code.
class AXValue {
public:
    explicit AXValue(Point point) : storage_(point) {}
    explicit AXValue(Size size) : storage_(size) {}
    explicit AXValue(Rect rect) : storage_(rect) {}
    explicit AXValue(CFRange range) : storage_(range) {}
    explicit AXValue(AXError error) : storage_(error) {}

    AXValueType type() const { return static_cast<AXValueType>(storage_.index() + 1); }
    // False, leaving `out` as it was, when the box holds another kind.
    template <typename T>
    bool getValue(T& out) const {
        if (const T* value = std::get_if<T>(&storage_)) {
            out = *value;
            return true;
        }
        return false;
    }
    friend bool operator==(const AXValue&, const AXValue&) = default;

private:
    std::variant<Point, Size, Rect, CFRange, AXError> storage_;
};

// An opaque position in the text of a web-style element.
class AXTextMarker {
public:
    AXTextMarker(std::uint64_t desktopSerial, desktop::TextPosition position) : serial_(desktopSerial), position_(position) {}
    std::uint64_t desktopSerial() const { return serial_; }
    const desktop::TextPosition& position() const { return position_; }
    friend bool operator==(const AXTextMarker&, const AXTextMarker&) = default;

private:
    std::uint64_t serial_;
    desktop::TextPosition position_;
};

class AXTextMarkerRange {
public:
    AXTextMarkerRange(AXTextMarker start, AXTextMarker end) : start_(start), end_(end) {}
    const AXTextMarker& start() const { return start_; }
    const AXTextMarker& end() const { return end_; }
    friend bool operator==(const AXTextMarkerRange&, const AXTextMarkerRange&) = default;

private:
    AXTextMarker start_;
    AXTextMarker end_;
};

inline AXTextMarkerRange AXTextMarkerRangeCreate(const AXTextMarker& start, const AXTextMarker& end) { return {start, end}; }
inline AXTextMarker AXTextMarkerRangeCopyStartMarker(const AXTextMarkerRange& range) { return range.start(); }
inline AXTextMarker AXTextMarkerRangeCopyEndMarker(const AXTextMarkerRange& range) { return range.end(); }

class Value {
public:
    using Array = std::vector<Value>;
    using Storage = std::variant<std::monostate, std::u16string, AttributedString, bool, Number, URL, Data, AXUIElement,
                                 AXValue, AXTextMarker, AXTextMarkerRange, Array>;

    Value() = default;
    Value(std::u16string text) : storage_(std::move(text)) {}
    Value(const char16_t* text) : storage_(std::u16string(text)) {}
    Value(AttributedString text) : storage_(std::move(text)) {}
    Value(bool flag) : storage_(flag) {}
    Value(std::int64_t number) : storage_(Number{number}) {}
    Value(int number) : storage_(Number{std::int64_t{number}}) {}
    Value(double number) : storage_(Number{number}) {}
    Value(Number number) : storage_(number) {}
    Value(URL url) : storage_(std::move(url)) {}
    Value(Data data) : storage_(std::move(data)) {}
    Value(AXUIElement element) : storage_(element) {}
    Value(AXValue value) : storage_(value) {}
    Value(AXTextMarker marker) : storage_(marker) {}
    Value(AXTextMarkerRange range) : storage_(range) {}
    Value(Array array) : storage_(std::move(array)) {}

    // A successful request that delivered nothing.
    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&storage_);
    }
    const Storage& storage() const { return storage_; }

    // The error code when this is a boxed error (a member of a multiple read
    // that the element could not supply).
    std::optional<AXError> error() const;
    // The value as text, as the platform describes it ("%@"); nothing for
    // values without a textual form.
    std::optional<std::u16string> textualDescription() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage storage_;
};

}  // namespace platform::accessibility
