#pragma once

// Typed reads of an element's attributes with one uniform way of reporting
// failures, and reads of several attributes in one request.
//
//   auto role = getAttribute<std::string>(element, "AXRole");
//
// A read never throws. NoValue and AttributeUnsupported are expected for most
// attributes and stay silent; any other failure, and a value of the wrong
// type, writes one error line naming the attribute.

#include "accessibility-extensions/AXErrorText.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AccessibilityExtensions {

using platform::accessibility::AXUIElement;
using platform::accessibility::Value;

// How a raw value becomes each kind, and the type text a cast line names.
template <typename T>
struct AttributeKind;

template <>
struct AttributeKind<std::string> {  // text, as UTF-8
    static constexpr std::string_view typeText = "String.Type";
    static std::optional<std::string> convert(const Value& value);
};
template <>
struct AttributeKind<std::u16string> {  // text, as UTF-16 (user text)
    static constexpr std::string_view typeText = "String.Type";
    static std::optional<std::u16string> convert(const Value& value);
};
template <>
struct AttributeKind<platform::accessibility::URL> {
    static constexpr std::string_view typeText = "URL.Type";
    static std::optional<platform::accessibility::URL> convert(const Value& value);
};
template <>
struct AttributeKind<bool> {
    static constexpr std::string_view typeText = "Bool.Type";
    static std::optional<bool> convert(const Value& value);
};
template <>
struct AttributeKind<std::vector<std::string>> {
    static constexpr std::string_view typeText = "Array<String>.Type";
    static std::optional<std::vector<std::string>> convert(const Value& value);
};
template <>
struct AttributeKind<AXUIElement> {
    static constexpr std::string_view typeText = "AXUIElementRef.Type";
    static std::optional<AXUIElement> convert(const Value& value);
};
template <>
struct AttributeKind<std::vector<AXUIElement>> {
    static constexpr std::string_view typeText = "Array<AXUIElementRef>.Type";
    static std::optional<std::vector<AXUIElement>> convert(const Value& value);
};
template <>
struct AttributeKind<std::int64_t> {
    static constexpr std::string_view typeText = "Int.Type";
    static std::optional<std::int64_t> convert(const Value& value);
};
template <>
struct AttributeKind<double> {
    static constexpr std::string_view typeText = "Double.Type";
    static std::optional<double> convert(const Value& value);
};
template <>
struct AttributeKind<platform::accessibility::AttributedString> {
    static constexpr std::string_view typeText = "AttributedString.Type";
    static std::optional<platform::accessibility::AttributedString> convert(const Value& value);
};

namespace detail {
// Steps one to three of a typed read: the copied value, or nothing after the
// failure was handled (logged unless silent).
std::optional<Value> copyForTypedRead(const AXUIElement& element, std::string_view attribute);
void logCastFailure(std::string_view attribute, std::string_view typeText);
}  // namespace detail

template <typename T>
std::optional<T> getAttribute(const AXUIElement& element, std::string_view attribute) {
    const std::optional<Value> value = detail::copyForTypedRead(element, attribute);
    if (!value) return std::nullopt;
    std::optional<T> converted = AttributeKind<T>::convert(*value);
    if (!converted) detail::logCastFailure(attribute, AttributeKind<T>::typeText);
    return converted;
}

// One multiple-attribute request without stop-on-error: one raw value per name,
// an attribute the element cannot supply as an error value. Throws
// AXErrorObject when the request itself fails.
std::vector<Value> copyMultipleAttributeValues(const AXUIElement& element, const std::vector<std::string>& attributes);

// Name to raw value from one multiple-attribute request; empty when the request fails.
std::map<std::string, Value, std::less<>> attributes(const AXUIElement& element,
                                                     const std::vector<std::string>& attributeNames);

struct RoleAndChildren {
    std::optional<std::string> role;
    std::vector<AXUIElement> children;
};
struct ValueAndChildren {
    std::u16string value;
    std::vector<AXUIElement> children;
};
struct ValueAndRole {
    std::u16string value;
    std::optional<std::string> role;
};
// Two attributes in one request; a member that is missing or of another type
// counts as absent. Nothing is logged.
RoleAndChildren roleAndChildren(const AXUIElement& element);
ValueAndChildren valueAndChildren(const AXUIElement& element);
ValueAndRole valueAndRole(const AXUIElement& element);

}  // namespace AccessibilityExtensions
