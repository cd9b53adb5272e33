#pragma once

// Single-attribute accessors of an element, with the logging of typed reads
// unless marked "direct".

#include "accessibility-extensions/AttributeRead.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace AccessibilityExtensions {

std::optional<std::string> role(const AXUIElement& element);
// Exact comparison; false without a role.
bool hasRole(const AXUIElement& element, std::string_view role);
std::optional<std::u16string> value(const AXUIElement& element);
// Empty text when there is no text value.
std::u16string stringValue(const AXUIElement& element);
// Direct: nothing when the request fails; the plain string of an attributed
// value; empty text for any other value.
std::optional<std::u16string> plainTextValue(const AXUIElement& element);
std::optional<std::u16string> labelValue(const AXUIElement& element);
std::optional<std::string> typeAttribute(const AXUIElement& element);
std::optional<platform::accessibility::URL> url(const AXUIElement& element);
// True when nothing is read: an element that does not say counts as enabled.
bool isEnabled(const AXUIElement& element);
// "AXIdentifier" split at every single space, empty pieces kept.
std::optional<std::vector<std::string>> identifierParts(const AXUIElement& element);
std::optional<std::string> domIdentifier(const AXUIElement& element);
std::optional<std::vector<std::string>> domClassList(const AXUIElement& element);
std::optional<std::string> subrole(const AXUIElement& element);
std::optional<std::string> roleDescription(const AXUIElement& element);
std::optional<std::u16string> title(const AXUIElement& element);
std::optional<std::u16string> descriptionAttribute(const AXUIElement& element);
// Direct: nothing on any failure or a value that is not text.
std::optional<std::u16string> descriptionIfPresent(const AXUIElement& element);
std::optional<std::u16string> help(const AXUIElement& element);
std::optional<std::string> document(const AXUIElement& element);
std::optional<AXUIElement> topLevelElement(const AXUIElement& element);
std::optional<std::vector<AXUIElement>> sharedTextUIElements(const AXUIElement& element);
// 0 when nothing is read.
std::int64_t blockQuoteLevel(const AXUIElement& element);

// The element's attribute names; empty when they cannot be read.
std::set<std::string> attributeNames(const AXUIElement& element);
// The parameterized attribute names as the platform prints an optional list;
// for diagnostics only.
std::string parameterizedAttributeNamesDescription(const AXUIElement& element);

inline bool isEqual(const AXUIElement& element, const AXUIElement& other) {
    return platform::accessibility::CFEqual(element, other);
}

}  // namespace AccessibilityExtensions
