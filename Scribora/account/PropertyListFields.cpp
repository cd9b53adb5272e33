#include "Scribora/account/PropertyListFields.hpp"

namespace Scribora::plistFields {

namespace json = platform::foundation::json;
using platform::foundation::PropertyValue;

namespace {

std::string kindName(const PropertyValue& value) {
    switch (value.kind()) {
    case PropertyValue::Kind::string: return "string";
    case PropertyValue::Kind::boolean: return "boolean";
    case PropertyValue::Kind::integer: return "integer";
    case PropertyValue::Kind::real: return "real";
    case PropertyValue::Kind::date: return "date";
    case PropertyValue::Kind::data: return "data";
    case PropertyValue::Kind::array: return "array";
    case PropertyValue::Kind::dictionary: return "dictionary";
    }
    return "value";
}

template <class T, class Get>
std::optional<T> member(const Dictionary& dictionary, const char* key, const char* expected, Get get) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return std::nullopt;
    if (const auto* value = get(found->second)) return *value;
    throw json::DecodingError(json::DecodingError::Kind::typeMismatch, expected, kindName(found->second)).nestedIn(key);
}

}  // namespace

const Dictionary& requireDictionary(const PropertyValue& value) {
    if (const auto* dictionary = value.dictionary()) return *dictionary;
    throw json::DecodingError(json::DecodingError::Kind::typeMismatch, "dictionary", kindName(value));
}

std::optional<std::string> optionalString(const Dictionary& dictionary, const char* key) {
    return member<std::string>(dictionary, key, "string", [](const PropertyValue& v) { return v.string(); });
}

std::optional<bool> optionalBoolean(const Dictionary& dictionary, const char* key) {
    return member<bool>(dictionary, key, "boolean", [](const PropertyValue& v) { return v.boolean(); });
}

std::optional<std::int64_t> optionalInteger(const Dictionary& dictionary, const char* key) {
    return member<std::int64_t>(dictionary, key, "integer", [](const PropertyValue& v) { return v.integer(); });
}

}  // namespace Scribora::plistFields
