#pragma once

#include "platform/accessibility/AXUIElement.hpp"

#include <optional>
#include <string>

namespace ContentParser {

using platform::accessibility::AXUIElement;

class ContentParser {
public:
    // Whether the focused element of the application with this bundle
    // identifier is a text the system checks. Reads the element and its
    // ancestors; changes nothing.
    static bool supportsChecking(const std::optional<AXUIElement>& element,
                                 const std::optional<std::string>& bundleIdentifier);
};

}  // namespace ContentParser
