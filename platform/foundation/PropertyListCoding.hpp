#pragma once

// What the binary and XML property-list forms share: limits, dates and the
// exact conversion of strings between the bytes we keep and UTF-16.

#include "platform/foundation/PropertyValue.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation::detail {

// Arrays and dictionaries nested deeper than this are refused: reading and
// writing recurse once per level.
inline constexpr std::size_t kMaximumPropertyListDepth = 512;

// Throws PropertyListError for a key no document of ours may hold.
void checkDictionaryKey(std::string_view key);

// Dates are seconds from 2001-01-01T00:00:00Z as a double. Whole milliseconds
// are kept; a date beyond what PropertyValue::Date holds (before 1678 or
// after 2262) is taken as the nearest one it holds. Throws PropertyListError
// for NaN.
double referenceSeconds(PropertyValue::Date date);
PropertyValue::Date dateFromReferenceSeconds(double seconds);

// The XML form: "2026-01-01T00:00:00Z", whole seconds.
std::string iso8601Text(PropertyValue::Date date);
PropertyValue::Date dateFromIso8601(std::string_view text);

// Strings are kept as the bytes read. Those that are UTF-8, or UTF-8 that also
// encodes unpaired surrogates (what a UTF-16 string with one reads as), have
// a UTF-16 form; any other bytes are written as they are, so a string reads
// back exactly as it was read.
std::optional<std::u16string> exactUtf16(std::string_view bytes);
std::string exactUtf8(std::u16string_view units);

}  // namespace platform::foundation::detail
