#include "accessibility-extensions/AXErrorText.hpp"

#include <map>

namespace AccessibilityExtensions {

std::string valueAsString(AXError error) {
    static const std::map<int, const char*> names = {
        {0, "Success"},
        {-25200, "Failure"},
        {-25201, "IllegalArgument"},
        {-25202, "InvalidUIElement"},
        {-25203, "InvalidUIElementObserver"},
        {-25204, "CannotComplete"},
        {-25205, "AttributeUnsupported"},
        {-25206, "ActionUnsupported"},
        {-25207, "NotificationUnsupported"},
        {-25208, "NotImplemented"},
        {-25209, "NotificationAlreadyRegistered"},
        {-25210, "NotificationNotRegistered"},
        {-25211, "APIDisabled"},
        {-25212, "NoValue"},
        {-25213, "ParameterizedAttributeUnsupported"},
        {-25214, "NotEnoughPrecision"},
    };
    const int code = static_cast<int>(error);
    const auto found = names.find(code);
    return found != names.end() ? found->second : "AXError:valueAsString -> " + std::to_string(code);
}

std::string description(AXError error) { return "AXError." + valueAsString(error); }

AXErrorObject::AXErrorObject(AXError error)
    : error_(error),
      text_(std::string("Error Domain=") + domain + " Code=" + std::to_string(static_cast<int>(error)) + " \"" +
            AccessibilityExtensions::description(error) + "\"") {}

}  // namespace AccessibilityExtensions
