#include "accessibility-extensions/ElementAttributes.hpp"

#include "accessibility-extensions/AXLog.hpp"
#include "accessibility-extensions/AXNames.hpp"

namespace AccessibilityExtensions {

using platform::accessibility::AttributedString;
using platform::accessibility::AXError;

std::optional<std::string> role(const AXUIElement& element) { return getAttribute<std::string>(element, "AXRole"); }

bool hasRole(const AXUIElement& element, std::string_view expected) {
    const auto actual = role(element);
    return actual && *actual == expected;
}

std::optional<std::u16string> value(const AXUIElement& element) {
    return getAttribute<std::u16string>(element, "AXValue");
}

std::u16string stringValue(const AXUIElement& element) { return value(element).value_or(u""); }

std::optional<std::u16string> plainTextValue(const AXUIElement& element) {
    Value raw;
    if (platform::accessibility::AXUIElementCopyAttributeValue(element, "AXValue", raw) != AXError::success) {
        return std::nullopt;
    }
    if (const auto* attributed = raw.get<AttributedString>()) return attributed->string;
    if (const auto* text = raw.get<std::u16string>()) return *text;
    return u"";
}

std::optional<std::u16string> labelValue(const AXUIElement& element) {
    return getAttribute<std::u16string>(element, "AXLabelValue");
}

std::optional<std::string> typeAttribute(const AXUIElement& element) {
    return getAttribute<std::string>(element, "AXType");
}

std::optional<platform::accessibility::URL> url(const AXUIElement& element) {
    return getAttribute<platform::accessibility::URL>(element, "AXURL");
}

bool isEnabled(const AXUIElement& element) { return getAttribute<bool>(element, "AXEnabled").value_or(true); }

std::optional<std::vector<std::string>> identifierParts(const AXUIElement& element) {
    const auto identifier = getAttribute<std::string>(element, "AXIdentifier");
    if (!identifier) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = identifier->find(' ', start);
        parts.push_back(identifier->substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return parts;
}

std::optional<std::string> domIdentifier(const AXUIElement& element) {
    return getAttribute<std::string>(element, AXAttributes::domIdentifier);
}

std::optional<std::vector<std::string>> domClassList(const AXUIElement& element) {
    return getAttribute<std::vector<std::string>>(element, AXAttributes::domClassList);
}

std::optional<std::string> subrole(const AXUIElement& element) {
    return getAttribute<std::string>(element, "AXSubrole");
}

std::optional<std::string> roleDescription(const AXUIElement& element) {
    return getAttribute<std::string>(element, "AXRoleDescription");
}

std::optional<std::u16string> title(const AXUIElement& element) {
    return getAttribute<std::u16string>(element, "AXTitle");
}

std::optional<std::u16string> descriptionAttribute(const AXUIElement& element) {
    return getAttribute<std::u16string>(element, "AXDescription");
}

std::optional<std::u16string> descriptionIfPresent(const AXUIElement& element) {
    Value raw;
    if (platform::accessibility::AXUIElementCopyAttributeValue(element, "AXDescription", raw) != AXError::success) {
        return std::nullopt;
    }
    const auto* text = raw.get<std::u16string>();
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<std::u16string> help(const AXUIElement& element) {
    return getAttribute<std::u16string>(element, "AXHelp");
}

std::optional<std::string> document(const AXUIElement& element) {
    return getAttribute<std::string>(element, "AXDocument");
}

std::optional<AXUIElement> topLevelElement(const AXUIElement& element) {
    return getAttribute<AXUIElement>(element, "AXTopLevelUIElement");
}

std::optional<std::vector<AXUIElement>> sharedTextUIElements(const AXUIElement& element) {
    return getAttribute<std::vector<AXUIElement>>(element, "AXSharedTextUIElements");
}

std::int64_t blockQuoteLevel(const AXUIElement& element) {
    return getAttribute<std::int64_t>(element, AXAttributes::blockQuoteLevel).value_or(0);
}

std::set<std::string> attributeNames(const AXUIElement& element) {
    std::vector<std::string> names;
    const AXError error = platform::accessibility::AXUIElementCopyAttributeNames(element, names);
    if (error == AXError::noValue) return {};
    if (error != AXError::success) {
        logger().error("getAttribute > error: %{public}@", AXErrorObject(error));
        return {};
    }
    return {names.begin(), names.end()};
}

std::string parameterizedAttributeNamesDescription(const AXUIElement& element) {
    std::vector<std::string> names;
    if (platform::accessibility::AXUIElementCopyParameterizedAttributeNames(element, names) != AXError::success) {
        return "nil";
    }
    std::string text = "Optional([";
    for (std::size_t index = 0; index < names.size(); ++index) {
        text += (index ? ", \"" : "\"") + names[index] + "\"";
    }
    return text + "])";
}

}  // namespace AccessibilityExtensions
