/*
 * Builds descriptions of field types and checks JSON values against them. validate() deals with
 * null first, then picks the check for the declared kind, calling itself for the elements of an
 * array. An accepted value comes back unchanged, with no conversion between types; a mismatch
 * throws a TrackerError.
 */
#include "event-tracker/CustomTypeMetadata.hpp"

#include "event-tracker/TrackerError.hpp"
#include "platform/foundation/InternetDateTime.hpp"

namespace ZizOrevevu {

CustomFieldType CustomFieldType::enumType(std::string typeName) {
    CustomFieldType type(Kind::enumType);
    type.enumTypeName_ = std::move(typeName);
    return type;
}

CustomFieldType CustomFieldType::array(CustomFieldType element) {
    CustomFieldType type(Kind::array);
    // A type can't contain itself by value, so the element is held by pointer. It is const, so
    // copies of the array type can share it.
    type.element_ = std::make_shared<const CustomFieldType>(std::move(element));
    return type;
}

CustomFieldType CustomFieldType::primitive(PrimitiveType primitive) {
    CustomFieldType type(Kind::primitive);
    type.primitive_ = primitive;
    return type;
}

CustomFieldType CustomFieldType::date() { return CustomFieldType(Kind::date); }
CustomFieldType CustomFieldType::datetime() { return CustomFieldType(Kind::datetime); }
CustomFieldType CustomFieldType::object() { return CustomFieldType(Kind::object); }

namespace {

nlohmann::json validatedPrimitive(const nlohmann::json& value, PrimitiveType type) {
    switch (type) {
    case PrimitiveType::string:
        if (value.is_string()) return value;
        throw TrackerError::propertyTypeError("Expected string type");
    case PrimitiveType::integer:
        // Depends on how the JSON number is stored: 3 passes, signed or unsigned, but 3.0 doesn't.
        if (value.is_number_integer()) return value;
        throw TrackerError::propertyTypeError("Expected integer type");
    case PrimitiveType::number:
        // The reverse of the integer case: 3.0 passes, while a stored integer 3 is refused.
        if (value.is_number_float()) return value;
        throw TrackerError::propertyTypeError("Expected number type");
    case PrimitiveType::boolean:
        if (value.is_boolean()) return value;
        throw TrackerError::propertyTypeError("Expected boolean type");
    }
    // Reached only when the value is none of the enumerators; every case above returns or throws.
    throw TrackerError::propertyTypeError("Expected string type");
}

nlohmann::json validatedDateText(const nlohmann::json& value, const std::string& word) {
    if (!value.is_string()) throw TrackerError::propertyTypeError("Expected " + word + " string");
    // The parsed result only decides whether the text is acceptable. The caller gets the original
    // text back, so its formatting is kept.
    if (!platform::foundation::parseInternetDateTime(value.get_ref<const std::string&>())) {
        throw TrackerError::propertyTypeError("Invalid " + word + " format. Expected ISO8601 format");
    }
    return value;
}

}  // namespace

nlohmann::json validate(const nlohmann::json& value, const CustomFieldType& type, bool isOptional) {
    // Comes before the switch so that an optional null is accepted for every kind.
    if (value.is_null()) {
        if (isOptional) return nullptr;
        throw TrackerError::propertyTypeError("Non-optional field cannot be null");
    }
    switch (type.kind()) {
    case CustomFieldType::Kind::primitive:
        return validatedPrimitive(value, type.primitiveType());
    case CustomFieldType::Kind::enumType:
        if (value.is_string()) return value;
        throw TrackerError::propertyTypeError("Invalid enum value for type " + type.enumTypeName());
    case CustomFieldType::Kind::array: {
        if (!value.is_array()) throw TrackerError::propertyTypeError("Expected array type");
        nlohmann::json elements = nlohmann::json::array();
        // Elements are never optional, even when the array is: null may stand for the whole field,
        // but ["a", null] throws. Nested arrays are checked the same way at each level.
        for (const auto& element : value) elements.push_back(validate(element, type.element(), false));
        return elements;
    }
    case CustomFieldType::Kind::date:
        return validatedDateText(value, "date");
    case CustomFieldType::Kind::datetime:
        return validatedDateText(value, "datetime");
    case CustomFieldType::Kind::object:
        if (value.is_object()) return value;
        throw TrackerError::propertyTypeError("Expected object type");
    }
    throw TrackerError::propertyTypeError("Expected object type");
}

}  // namespace ZizOrevevu
