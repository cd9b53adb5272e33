#pragma once

#include "platform/foundation/PropertyValue.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

enum class PropertyListFormat { xml, binary };

// The bytes of a property-list document holding `value`. Dates keep whole
// milliseconds in the binary form and whole seconds in the XML form.
std::string encodePropertyList(const PropertyValue& value, PropertyListFormat format);

// Reads an XML or binary property-list document; none when the bytes are no
// property list.
std::optional<PropertyValue> decodePropertyList(std::string_view bytes);

// `value` as a binary document gives it back: dates rounded to whole milliseconds.
PropertyValue storedForm(const PropertyValue& value);

// Reads a property-list file; none when it is missing, unreadable or no property list.
std::optional<PropertyValue> readPropertyListFile(const std::filesystem::path& path);

}  // namespace platform::foundation
