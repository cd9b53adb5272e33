#pragma once

// The XML property-list form: a <plist> element holding one value of
// <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>, <date>
// and <data>.

#include "platform/foundation/PropertyValue.hpp"

#include <string>
#include <string_view>

namespace platform::foundation::detail {

// Throws PropertyListError for a key holding NUL or nesting past the depth limit.
std::string encodeXMLPropertyList(const PropertyValue& value);

// Throws PropertyListError, saying what is wrong and at which byte. Reads the
// subset of XML property lists use: the declaration, comments, processing
// instructions and a document type are skipped; entities other than the five
// predefined ones and character references are refused.
PropertyValue decodeXMLPropertyList(std::string_view bytes);

}  // namespace platform::foundation::detail
