/*
 * Picks the decoder or encoder for a property-list document and gives callers a choice of how
 * failure reaches them. Reading a file goes through decodePropertyList, which turns the
 * PropertyListError of readPropertyList into none; readPropertyList itself chooses the decoder by
 * the leading bytes. storedForm works on values alone and touches no document.
 */
#include "platform/foundation/PropertyList.hpp"

#include "platform/foundation/BinaryPropertyList.hpp"
#include "platform/foundation/XMLPropertyList.hpp"

#include <fstream>
#include <iterator>

namespace platform::foundation {

std::string encodePropertyList(const PropertyValue& value, PropertyListFormat format) {
    return format == PropertyListFormat::xml ? detail::encodeXMLPropertyList(value)
                                             : detail::encodeBinaryPropertyList(value);
}

PropertyValue readPropertyList(std::string_view bytes) {
    if (bytes.empty()) throw PropertyListError("an empty document is no property list");
    // Bytes without this prefix go to the XML decoder, so arbitrary junk is reported as a faulty
    // XML property list.
    const bool binary = bytes.starts_with("bplist");
    try {
        return binary ? detail::decodeBinaryPropertyList(bytes) : detail::decodeXMLPropertyList(bytes);
    } catch (const PropertyListError& error) {
        throw PropertyListError((binary ? "binary property list: " : "XML property list: ") + std::string(error.what()));
    }
}

std::optional<PropertyValue> decodePropertyList(std::string_view bytes) {
    try {
        return readPropertyList(bytes);
    } catch (const PropertyListError&) {
        return std::nullopt;
    }
}

PropertyValue storedForm(const PropertyValue& value) {
    using namespace std::chrono;
    switch (value.kind()) {
    case PropertyValue::Kind::date:
        if (value.storedReferenceSeconds()) return value;
        // A time 1.2346 s after the epoch becomes 1.235 s. Containers below are rebuilt element by
        // element because a date may sit at any depth.
        return PropertyValue(PropertyValue::Date(round<milliseconds>(*value.date())));
    case PropertyValue::Kind::array: {
        PropertyValue::Array array;
        for (const auto& element : *value.array()) array.push_back(storedForm(element));
        return PropertyValue(std::move(array));
    }
    case PropertyValue::Kind::dictionary: {
        PropertyValue::Dictionary dictionary;
        for (const auto& [key, element] : *value.dictionary()) dictionary.emplace(key, storedForm(element));
        return PropertyValue(std::move(dictionary));
    }
    default: return value;
    }
}

std::optional<PropertyValue> readPropertyListFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePropertyList(bytes);
}

}  // namespace platform::foundation
