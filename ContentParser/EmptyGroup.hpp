#pragma once

#include "platform/accessibility/AXUIElement.hpp"

#include <optional>

namespace ContentParser {

// A group without children, as web editors show an empty line; role and
// children in one request. False for no element or an element without a role.
bool isEmptyGroup(const std::optional<platform::accessibility::AXUIElement>& element);

}  // namespace ContentParser
