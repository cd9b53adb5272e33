/*
 * Describes the declared type of a field as a small tree that validate() walks. Types are made
 * through the static functions, which fill in only the data their kind uses, so check kind()
 * before reading the rest.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <variant>

namespace ZizOrevevu {

enum class PrimitiveType { string, integer, number, boolean };

// The declared type of a custom-typed field.
class CustomFieldType {
public:
    enum class Kind { enumType, array, primitive, date, datetime, object };

    static CustomFieldType enumType(std::string typeName);
    static CustomFieldType array(CustomFieldType element);
    static CustomFieldType primitive(PrimitiveType type);
    static CustomFieldType date();
    static CustomFieldType datetime();
    static CustomFieldType object();

    Kind kind() const { return kind_; }
    const std::string& enumTypeName() const { return enumTypeName_; }
    // Valid only for the array kind; for others the pointer is null and must not be dereferenced.
    const CustomFieldType& element() const { return *element_; }
    PrimitiveType primitiveType() const { return primitive_; }

private:
    explicit CustomFieldType(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::string enumTypeName_;
    std::shared_ptr<const CustomFieldType> element_;
    // Meaningful only for the primitive kind; other kinds keep this default.
    PrimitiveType primitive_ = PrimitiveType::string;
};

struct CustomTypeMetadata {
    CustomFieldType type;
    // Fields are required unless marked, so null is refused by default.
    bool isOptional = false;
};

// The value to store for a field declared `type`. Throws
// TrackerError::propertyTypeError.
nlohmann::json validate(const nlohmann::json& value, const CustomFieldType& type, bool isOptional);

}  // namespace ZizOrevevu
