#include "accessibility-extensions/AttributeRead.hpp"

#include "accessibility-extensions/AXLog.hpp"
#include "platform/foundation/Text.hpp"

namespace AccessibilityExtensions {

using platform::accessibility::AXError;
using platform::accessibility::AttributedString;
using platform::accessibility::Number;
using platform::accessibility::URL;
using platform::foundation::toUtf8;

std::optional<std::string> AttributeKind<std::string>::convert(const Value& value) {
    const auto* text = value.get<std::u16string>();
    return text ? std::optional(toUtf8(*text)) : std::nullopt;
}

std::optional<std::u16string> AttributeKind<std::u16string>::convert(const Value& value) {
    const auto* text = value.get<std::u16string>();
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<URL> AttributeKind<URL>::convert(const Value& value) {
    const auto* url = value.get<URL>();
    return url ? std::optional(*url) : std::nullopt;
}

std::optional<bool> AttributeKind<bool>::convert(const Value& value) {
    if (const auto* flag = value.get<bool>()) return *flag;
    if (const auto* number = value.get<Number>()) {
        const auto integer = number->exactInteger();
        if (integer == 0 || integer == 1) return *integer == 1;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> AttributeKind<std::vector<std::string>>::convert(const Value& value) {
    const auto* array = value.get<Value::Array>();
    if (!array) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& member : *array) {
        const auto* text = member.get<std::u16string>();
        if (!text) return std::nullopt;
        texts.push_back(toUtf8(*text));
    }
    return texts;
}

std::optional<AXUIElement> AttributeKind<AXUIElement>::convert(const Value& value) {
    const auto* element = value.get<AXUIElement>();
    return element ? std::optional(*element) : std::nullopt;
}

std::optional<std::vector<AXUIElement>> AttributeKind<std::vector<AXUIElement>>::convert(const Value& value) {
    const auto* array = value.get<Value::Array>();
    if (!array) return std::nullopt;
    std::vector<AXUIElement> elements;
    for (const Value& member : *array) {
        const auto* element = member.get<AXUIElement>();
        if (!element) return std::nullopt;
        elements.push_back(*element);
    }
    return elements;
}

std::optional<std::int64_t> AttributeKind<std::int64_t>::convert(const Value& value) {
    const auto* number = value.get<Number>();
    return number ? number->exactInteger() : std::nullopt;
}

std::optional<double> AttributeKind<double>::convert(const Value& value) {
    const auto* number = value.get<Number>();
    return number ? std::optional(number->doubleValue()) : std::nullopt;
}

std::optional<AttributedString> AttributeKind<AttributedString>::convert(const Value& value) {
    const auto* text = value.get<AttributedString>();
    return text ? std::optional(*text) : std::nullopt;
}

namespace detail {

std::optional<Value> copyForTypedRead(const AXUIElement& element, std::string_view attribute) {
    Value value;
    const AXError error = platform::accessibility::AXUIElementCopyAttributeValue(element, attribute, value);
    if (error == AXError::noValue || error == AXError::attributeUnsupported) return std::nullopt;
    if (error != AXError::success) {
        logger().error("❌ getAttribute '%{public}s' failed: %{public}@", attribute, AXErrorObject(error));
        return std::nullopt;
    }
    return value;
}

void logCastFailure(std::string_view attribute, std::string_view typeText) {
    logger().error("❌ getAttribute '%{public}s' > could not cast to %{public}s", attribute, typeText);
}

}  // namespace detail

std::vector<Value> copyMultipleAttributeValues(const AXUIElement& element, const std::vector<std::string>& names) {
    std::vector<Value> values;
    const AXError error = platform::accessibility::AXUIElementCopyMultipleAttributeValues(
        element, names, platform::accessibility::AXCopyMultipleAttributeOptions::none, values);
    if (error != AXError::success) throw AXErrorObject(error);
    return values;
}

std::map<std::string, Value, std::less<>> attributes(const AXUIElement& element,
                                                     const std::vector<std::string>& names) {
    std::map<std::string, Value, std::less<>> result;
    try {
        const std::vector<Value> values = copyMultipleAttributeValues(element, names);
        for (std::size_t index = 0; index < names.size() && index < values.size(); ++index) {
            result[names[index]] = values[index];
        }
    } catch (const AXErrorObject&) {
        return {};
    }
    return result;
}

namespace {

template <typename T>
std::optional<T> member(const std::map<std::string, Value, std::less<>>& values, std::string_view name) {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : AttributeKind<T>::convert(found->second);
}

}  // namespace

RoleAndChildren roleAndChildren(const AXUIElement& element) {
    const auto values = attributes(element, {"AXRole", "AXChildren"});
    return {member<std::string>(values, "AXRole"),
            member<std::vector<AXUIElement>>(values, "AXChildren").value_or(std::vector<AXUIElement>{})};
}

ValueAndChildren valueAndChildren(const AXUIElement& element) {
    const auto values = attributes(element, {"AXValue", "AXChildren"});
    return {member<std::u16string>(values, "AXValue").value_or(u""),
            member<std::vector<AXUIElement>>(values, "AXChildren").value_or(std::vector<AXUIElement>{})};
}

ValueAndRole valueAndRole(const AXUIElement& element) {
    const auto values = attributes(element, {"AXValue", "AXRole"});
    return {member<std::u16string>(values, "AXValue").value_or(u""), member<std::string>(values, "AXRole")};
}

}  // namespace AccessibilityExtensions
