#pragma once

// Reading and writing the members of a stored record, a property-list
// dictionary: a missing key is a missing member, a value of another kind
// fails the whole record (json::DecodingError, typeMismatch, with its key).

#include "platform/foundation/Json.hpp"
#include "platform/foundation/PropertyValue.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace Scribora::plistFields {

using Dictionary = platform::foundation::PropertyValue::Dictionary;

const Dictionary& requireDictionary(const platform::foundation::PropertyValue& value);
std::optional<std::string> optionalString(const Dictionary& dictionary, const char* key);
std::optional<bool> optionalBoolean(const Dictionary& dictionary, const char* key);
std::optional<std::int64_t> optionalInteger(const Dictionary& dictionary, const char* key);
// The nested dictionary under `key`, decoded by `T::fromPropertyList`.
template <class T>
std::optional<T> optionalRecord(const Dictionary& dictionary, const char* key) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return std::nullopt;
    try {
        return T::fromPropertyList(found->second);
    } catch (const platform::foundation::json::DecodingError& error) {
        throw error.nestedIn(key);
    }
}

// Leaves the key out when the member is missing.
template <class T>
void setIfPresent(Dictionary& dictionary, const char* key, const std::optional<T>& value) {
    if (value) dictionary.insert_or_assign(key, platform::foundation::PropertyValue(*value));
}

}  // namespace Scribora::plistFields
