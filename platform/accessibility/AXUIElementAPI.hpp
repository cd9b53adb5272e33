#pragma once

// The accessibility element API over the simulated desktop. Every call is a
// synchronous request to the element's application; results come back
// through the out-parameter and the AXError says how the request went. While
// the process is not trusted (ProcessTrust.hpp) every call answers apiDisabled.

#include "platform/accessibility/AXError.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/AXValue.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::accessibility {

using CGWindowID = std::uint32_t;

enum class AXCopyMultipleAttributeOptions { none = 0, stopOnError = 1 };

AXError AXUIElementCopyAttributeValue(const AXUIElement& element, std::string_view attribute, Value& value);
// One request for all attributes. Without stopOnError an attribute the element
// cannot supply is an AXValue of the error kind in its place; with it the
// values end at the first such attribute.
AXError AXUIElementCopyMultipleAttributeValues(const AXUIElement& element, const std::vector<std::string>& attributes,
                                               AXCopyMultipleAttributeOptions options, std::vector<Value>& values);
AXError AXUIElementCopyAttributeNames(const AXUIElement& element, std::vector<std::string>& names);
AXError AXUIElementCopyParameterizedAttributeNames(const AXUIElement& element, std::vector<std::string>& names);
AXError AXUIElementCopyParameterizedAttributeValue(const AXUIElement& element, std::string_view attribute,
                                                   const Value& parameter, Value& value);
AXError AXUIElementSetAttributeValue(const AXUIElement& element, std::string_view attribute, const Value& value);
AXError AXUIElementIsAttributeSettable(const AXUIElement& element, std::string_view attribute, bool& settable);
AXError AXUIElementGetPid(const AXUIElement& element, ProcessId& pid);
AXError AXUIElementCopyActionNames(const AXUIElement& element, std::vector<std::string>& names);
AXError AXUIElementPerformAction(const AXUIElement& element, std::string_view action);
// The window-server number of the element's window (the platform's private call).
AXError _AXUIElementGetWindow(const AXUIElement& element, CGWindowID& window);

}  // namespace platform::accessibility
