/*
 * Implements the lenient reads of a PropertyValue and its text form. Each coerced read tries the
 * exact kinds in turn through the typed accessors and converts the first that fits; strings go
 * through the helpers that parse a leading number. A kind with no conversion falls through to
 * none, so callers can tell it from zero or false. description recurses through arrays and
 * dictionaries, and PrintTo forwards to it.
 */
#include "platform/foundation/PropertyValue.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

namespace platform::foundation {

namespace {

// Folds only ASCII letters, and only in `text`; `word` has to be given in lowercase.
bool equalsLowercaseWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    return true;
}

// The number a text starts with, as the platform reads numeric text: leading
// white space and one '+' are skipped; a text without a leading number is 0.
std::string_view numericPrefix(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
    // from_chars understands a minus sign but not a plus, so the plus has to be dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

std::int64_t leadingInteger(std::string_view text) {
    text = numericPrefix(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value unchanged when the number does not fit, so the limit is chosen
    // by the sign. Otherwise parsing stops at the first foreign character: "12px" gives 12.
    if (error == std::errc::result_out_of_range) {
        return (!text.empty() && text.front() == '-') ? std::numeric_limits<std::int64_t>::min()
                                                      : std::numeric_limits<std::int64_t>::max();
    }
    return error == std::errc() ? value : 0;
}

double leadingDouble(std::string_view text) {
    text = numericPrefix(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0.0;
}

std::int64_t truncatedToInteger(double value) {
    // NaN compares false with both limits below and would reach the cast, where its conversion is
    // undefined.
    if (std::isnan(value)) return 0;
    // The literal is 2^63, one more than the largest int64, which a double cannot hold exactly.
    // Hence >=: from 2^63 upward, infinity included, the result saturates. Values in between lose
    // their fraction, so -2.9 becomes -2.
    if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

// Nothing here compares the two arguments. The caller must pass a time point that matches the
// seconds, or date() and a written document would disagree.
PropertyValue PropertyValue::storedDate(Date value, double referenceSeconds) {
    PropertyValue stored(value);
    stored.storedReferenceSeconds_ = referenceSeconds;
    return stored;
}

std::optional<bool> PropertyValue::coercedBoolean() const {
    // Tests the pointer, not the value: a stored false returns here and does not fall through to
    // the other kinds.
    if (auto* value = boolean()) return *value;
    if (auto* value = integer()) return *value != 0;
    if (auto* value = real()) return *value != 0.0;
    if (auto* value = string()) {
        // The words are tested first because they have no leading number and would read as 0,
        // which is how "no" becomes false.
        if (equalsLowercaseWord(*value, "yes") || equalsLowercaseWord(*value, "true")) return true;
        return leadingInteger(*value) != 0;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PropertyValue::coercedInteger() const {
    if (auto* value = integer()) return *value;
    if (auto* value = boolean()) return *value ? 1 : 0;
    if (auto* value = real()) return truncatedToInteger(*value);
    if (auto* value = string()) return leadingInteger(*value);
    return std::nullopt;
}

std::optional<double> PropertyValue::coercedDouble() const {
    if (auto* value = real()) return *value;
    // Integers beyond 2^53 in magnitude may be rounded to a nearby double.
    if (auto* value = integer()) return static_cast<double>(*value);
    if (auto* value = boolean()) return *value ? 1.0 : 0.0;
    if (auto* value = string()) return leadingDouble(*value);
    return std::nullopt;
}

std::string PropertyValue::description() const {
    std::ostringstream out;
    switch (kind()) {
    case Kind::string: out << '"' << *string() << '"'; break;
    case Kind::boolean: out << (*boolean() ? "true" : "false"); break;
    case Kind::integer: out << *integer(); break;
    case Kind::real: out << *real(); break;
    case Kind::date:
        out << "date(" << std::chrono::duration_cast<std::chrono::microseconds>(date()->time_since_epoch()).count()
            << "us)";
        break;
    case Kind::data: out << "data(" << data()->size() << " bytes)"; break;
    case Kind::array: {
        out << '[';
        const char* separator = "";
        for (const auto& element : *array()) {
            out << separator << element.description();
            separator = ", ";
        }
        out << ']';
        break;
    }
    case Kind::dictionary: {
        out << '{';
        const char* separator = "";
        // The map iterates in key order, so equal dictionaries print alike.
        for (const auto& [key, element] : *dictionary()) {
            out << separator << key << ": " << element.description();
            separator = ", ";
        }
        out << '}';
        break;
    }
    }
    return out.str();
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// PropertyValue.
void PrintTo(const PropertyValue& value, std::ostream* out) { *out << value.description(); }

}  // namespace platform::foundation
