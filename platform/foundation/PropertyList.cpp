#include "platform/foundation/PropertyList.hpp"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>

namespace platform::foundation {

namespace {

using namespace std::chrono;

// Property-list dates count seconds from 2001-01-01T00:00:00Z.
constexpr std::int64_t kReferenceDateOffset = 978307200;

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

plist_t toNode(const PropertyValue& value) {
    switch (value.kind()) {
    case PropertyValue::Kind::string: return plist_new_string(value.string()->c_str());
    case PropertyValue::Kind::boolean: return plist_new_bool(*value.boolean() ? 1 : 0);
    case PropertyValue::Kind::integer: return plist_new_uint(static_cast<std::uint64_t>(*value.integer()));
    case PropertyValue::Kind::real: return plist_new_real(*value.real());
    case PropertyValue::Kind::date: {
        // Whole milliseconds: the library reads the fraction back truncated
        // from a double, which is exact to the millisecond only.
        const auto sinceReference =
            round<milliseconds>(value.date()->time_since_epoch()) - seconds(kReferenceDateOffset);
        const auto wholeSeconds = floor<seconds>(sinceReference);
        const auto fraction = duration_cast<microseconds>(sinceReference - wholeSeconds);
        return plist_new_date(static_cast<std::int32_t>(wholeSeconds.count()),
                              static_cast<std::int32_t>(fraction.count()));
    }
    case PropertyValue::Kind::data: {
        const auto& bytes = *value.data();
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    case PropertyValue::Kind::array: {
        plist_t array = plist_new_array();
        for (const auto& element : *value.array()) plist_array_append_item(array, toNode(element));
        return array;
    }
    case PropertyValue::Kind::dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, element] : *value.dictionary())
            plist_dict_set_item(dictionary, key.c_str(), toNode(element));
        return dictionary;
    }
    }
    throw std::logic_error("unknown property kind");
}

PropertyValue::Date toDate(plist_t node) {
    std::int32_t wholeSeconds = 0;
    std::int32_t fraction = 0;
    plist_get_date_val(node, &wholeSeconds, &fraction);
    // Before the reference date the library returns the fraction without its
    // sign (in the one second before it the sign is lost altogether).
    const microseconds sinceReference = seconds(wholeSeconds) + microseconds(wholeSeconds < 0 ? -fraction : fraction);
    return PropertyValue::Date(
        duration_cast<system_clock::duration>(round<milliseconds>(sinceReference) + seconds(kReferenceDateOffset)));
}

std::optional<PropertyValue> fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PropertyValue(std::string(text ? text : "", length));
    }
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return PropertyValue(flag != 0);
    }
    case PLIST_UINT: {
        std::uint64_t number = 0;
        plist_get_uint_val(node, &number);
        return PropertyValue(static_cast<std::int64_t>(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return PropertyValue(number);
    }
    case PLIST_DATE: return PropertyValue(toDate(node));
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        return PropertyValue(PropertyValue::Data(begin, begin + (bytes ? length : 0)));
    }
    case PLIST_ARRAY: {
        PropertyValue::Array array;
        const std::uint32_t count = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto element = fromNode(plist_array_get_item(node, i));
            if (!element) return std::nullopt;
            array.push_back(std::move(*element));
        }
        return PropertyValue(std::move(array));
    }
    case PLIST_DICT: {
        PropertyValue::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t element = nullptr;
            plist_dict_next_item(node, iterator, &key, &element);
            if (!element) break;
            std::string name = key ? key : "";
            std::free(key);
            auto converted = fromNode(element);
            if (!converted) {
                std::free(iterator);
                return std::nullopt;
            }
            dictionary.insert_or_assign(std::move(name), std::move(*converted));
        }
        std::free(iterator);
        return PropertyValue(std::move(dictionary));
    }
    default:
        // Keys, UIDs and other kinds have no place in the documents we read.
        return std::nullopt;
    }
}

}  // namespace

std::string encodePropertyList(const PropertyValue& value, PropertyListFormat format) {
    Node root(toNode(value));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == PropertyListFormat::xml) {
        plist_to_xml(root.get(), &bytes, &length);
        std::string result(bytes ? bytes : "", bytes ? length : 0);
        plist_to_xml_free(bytes);
        return result;
    }
    plist_to_bin(root.get(), &bytes, &length);
    std::string result(bytes ? bytes : "", bytes ? length : 0);
    plist_to_bin_free(bytes);
    if (result.empty()) throw std::runtime_error("property list encoding failed");
    return result;
}

PropertyValue storedForm(const PropertyValue& value) {
    switch (value.kind()) {
    case PropertyValue::Kind::date: return PropertyValue(PropertyValue::Date(round<milliseconds>(*value.date())));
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

std::optional<PropertyValue> decodePropertyList(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    if (!parsed) return std::nullopt;
    Node root(parsed);
    return fromNode(root.get());
}

std::optional<PropertyValue> readPropertyListFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodePropertyList(bytes);
}

}  // namespace platform::foundation
