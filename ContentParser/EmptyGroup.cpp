/*
 * Tests for a group without children; a missing element returns before the read, and a group with
 * even one empty child does not count.
 */
#include "ContentParser/EmptyGroup.hpp"

#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/AttributeRead.hpp"

namespace ContentParser {

bool isEmptyGroup(const std::optional<platform::accessibility::AXUIElement>& element) {
    if (!element) return false;
    const auto [role, children] = AccessibilityExtensions::roleAndChildren(*element);
    return role == AccessibilityExtensions::AXRoles::group && children.empty();
}

}  // namespace ContentParser
