#pragma once

#include "platform/foundation/PropertyValue.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::foundation {

enum class PropertyListFormat { xml, binary };

// A document that is no property list we read, or a value no document can hold.
class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a property-list document holding `value`. Dates keep whole
// milliseconds in the binary form and whole seconds in the XML form; strings
// keep their bytes, also when they are not UTF-8. Throws PropertyListError for
// a dictionary key holding NUL, or nesting deeper than documents are read.
std::string encodePropertyList(const PropertyValue& value, PropertyListFormat format);

// Reads an XML or binary property-list document. Throws PropertyListError,
// saying what is wrong, for bytes that are no property list, a dictionary key
// holding NUL, nesting deeper than 512 levels and kinds settings never hold
// (null, UIDs, sets, integers beyond 64 bits, NaN dates).
PropertyValue readPropertyList(std::string_view bytes);
// The same, none instead of the error.
std::optional<PropertyValue> decodePropertyList(std::string_view bytes);

// `value` as a binary document gives it back: dates made here rounded to whole
// milliseconds, dates read kept as they were.
PropertyValue storedForm(const PropertyValue& value);

// Reads a property-list file; none when it is missing, unreadable or no property list.
std::optional<PropertyValue> readPropertyListFile(const std::filesystem::path& path);

}  // namespace platform::foundation
