#include "ContentParser/WalkPath.hpp"

#include "accessibility-extensions/ElementNavigation.hpp"

namespace ContentParser {

WalkPath::Step WalkPath::enter(const AXUIElement& element) {
    if (containers_.size() >= static_cast<std::size_t>(AccessibilityExtensions::kMaximumWalkDepth)) {
        log_.error("%{public}s > tree deeper than %d levels at %{public}s", operation_,
                   AccessibilityExtensions::kMaximumWalkDepth, element.description());
        return Step(nullptr, element);
    }
    if (!containers_.insert(element).second) {
        log_.error("%{public}s > tree loops back on itself at %{public}s", operation_, element.description());
        return Step(nullptr, element);
    }
    return Step(this, element);
}

}  // namespace ContentParser
