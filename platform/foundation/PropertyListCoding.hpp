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

// Dates are seconds from 2001-01-01T00:00:00Z as a double. A date made here
// is written to the whole millisecond; a date read is written back with the
// seconds read (PropertyValue::storedDate), while its time point holds whole
// milliseconds within what PropertyValue::Date holds (1678 to 2262), the
// nearest one for a date beyond. Throws PropertyListError for NaN.
double referenceSeconds(PropertyValue::Date date);
double storedReferenceSeconds(const PropertyValue& date);
PropertyValue dateValue(double referenceSeconds);

// The XML form: "2026-01-01T00:00:00Z", whole seconds, years 0000 to 9999
// (the nearest of them for a date beyond).
std::string iso8601Text(double referenceSeconds);
double referenceSecondsFromIso8601(std::string_view text);

// Strings are kept as the bytes read. Those that are UTF-8, or UTF-8 that also
// encodes unpaired surrogates (what a UTF-16 string with one reads as), have
// a UTF-16 form; any other bytes are written as they are, so a string reads
// back exactly as it was read.
std::optional<std::u16string> exactUtf16(std::string_view bytes);
std::string exactUtf8(std::u16string_view units);

}  // namespace platform::foundation::detail
