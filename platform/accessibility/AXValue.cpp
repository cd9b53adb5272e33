/*
 * Reads numbers, boxed errors and text out of API values. The text form of a number relies on
 * exactInteger() first, so a whole floating-point value prints like an integer.
 */
#include "platform/accessibility/AXValue.hpp"

#include "platform/foundation/Text.hpp"

#include <cmath>
#include <limits>

namespace platform::accessibility {

std::optional<std::int64_t> Number::exactInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&storage)) return *integer;
    const double real = std::get<double>(storage);
    // 2^63 is the first double past the largest signed 64-bit integer.
    if (!std::isfinite(real) || std::trunc(real) != real || real < -0x1p63 || real >= 0x1p63) return std::nullopt;
    return static_cast<std::int64_t>(real);
}

double Number::doubleValue() const {
    // Integers beyond 2^53 in size may be rounded here; use exactInteger() where every digit
    // counts.
    if (const auto* integer = std::get_if<std::int64_t>(&storage)) return static_cast<double>(*integer);
    return std::get<double>(storage);
}

std::optional<AXError> Value::error() const {
    AXError code = AXError::success;
    if (const auto* boxed = get<AXValue>(); boxed && boxed->getValue(code)) return code;
    return std::nullopt;
}

std::optional<std::u16string> Value::textualDescription() const {
    if (const auto* text = get<std::u16string>()) return *text;
    if (const auto* attributed = get<AttributedString>()) return attributed->string;
    if (const auto* url = get<URL>()) return foundation::toUtf16(url->absoluteString);
    if (const auto* number = get<Number>()) {
        if (const auto integer = number->exactInteger()) return foundation::toUtf16(std::to_string(*integer));
        // std::to_string writes six decimals, so 2.5 becomes "2.500000", whereas 2.0 took the line
        // above and became "2".
        return foundation::toUtf16(std::to_string(number->doubleValue()));
    }
    if (const auto* flag = get<bool>()) return *flag ? u"1" : u"0";
    return std::nullopt;
}

}  // namespace platform::accessibility
