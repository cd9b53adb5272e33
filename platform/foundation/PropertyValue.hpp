#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::foundation {

// One value of a property list: what settings files, Info.plist files and
// distributed notifications carry.
class PropertyValue {
public:
    using Date = std::chrono::system_clock::time_point;
    using Data = std::vector<std::uint8_t>;
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::map<std::string, PropertyValue>;
    enum class Kind { string, boolean, integer, real, date, data, array, dictionary };

    PropertyValue() : value_(std::string()) {}
    PropertyValue(std::string value) : value_(std::move(value)) {}
    PropertyValue(std::string_view value) : value_(std::string(value)) {}
    PropertyValue(const char* value) : value_(std::string(value)) {}
    PropertyValue(bool value) : value_(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    PropertyValue(I value) : value_(static_cast<std::int64_t>(value)) {}
    PropertyValue(double value) : value_(value) {}
    PropertyValue(Date value) : value_(value) {}
    PropertyValue(Data value) : value_(std::move(value)) {}
    PropertyValue(Array value) : value_(std::move(value)) {}
    PropertyValue(Dictionary value) : value_(std::move(value)) {}

    // A date as a document stored it, in seconds since 2001-01-01T00:00:00Z:
    // `date()` holds it to the millisecond and within what a time point holds
    // (about 1678 to 2262), but writing it out again gives back the seconds
    // read, so rewriting a file never changes a date another program stored.
    static PropertyValue storedDate(Date value, double referenceSeconds);
    // The seconds a document gave this date; none for a date made here.
    std::optional<double> storedReferenceSeconds() const { return storedReferenceSeconds_; }

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // The value when it has exactly this kind, else nullptr.
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const bool* boolean() const { return std::get_if<bool>(&value_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&value_); }
    const double* real() const { return std::get_if<double>(&value_); }
    const Date* date() const { return std::get_if<Date>(&value_); }
    const Data* data() const { return std::get_if<Data>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value_); }

    // Reads in the platform's manner: numbers and Booleans convert into each
    // other, and a string reads as the number it starts with ("YES" and "true",
    // in any case, read as true). Dates, data, arrays and dictionaries read as none.
    std::optional<bool> coercedBoolean() const;
    std::optional<std::int64_t> coercedInteger() const;
    std::optional<double> coercedDouble() const;

    // A short readable form for test output and log lines.
    std::string description() const;

    // Equal values are equal however a date among them was stored.
    friend bool operator==(const PropertyValue& a, const PropertyValue& b) { return a.value_ == b.value_; }

private:
    std::variant<std::string, bool, std::int64_t, double, Date, Data, Array, Dictionary> value_;
    std::optional<double> storedReferenceSeconds_;
};

// The printer gtest and log lines use.
void PrintTo(const PropertyValue& value, std::ostream* out);

}  // namespace platform::foundation
