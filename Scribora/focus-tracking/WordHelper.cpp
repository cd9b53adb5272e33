#include "Scribora/focus-tracking/WordHelper.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "accessibility-extensions/AXErrorText.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"

namespace Scribora {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using ContentParser::TextPart;
using platform::accessibility::AXError;
using platform::accessibility::AXUIElement;
using AXRect = platform::accessibility::Rect;

namespace {

const platform::foundation::Logger& wordHelperLog() {
    static const auto logger = appLogger("WordHelper");
    return logger;
}

constexpr double kMinimumVisibleHeight = 10.0;

bool showsIn(const std::optional<AXRect>& frame, const AXRect& visibleRect) {
    return frame && frame->height() > kMinimumVisibleHeight && frame->intersects(visibleRect);
}

bool hasChanged(const TextPart& part) { return ax::stringValue(part.element) != part.elementText; }

}  // namespace

std::vector<TextPart> WordHelper::visibleTextParts(const std::vector<TextPart>& parts, const AXRect& visibleRect) {
    std::vector<TextPart> visible;
    for (const TextPart& part : parts) {
        const auto frame = ax::frame(part.element);
        if (frame && frame->height() > kMinimumVisibleHeight) {
            if (frame->intersects(visibleRect)) visible.push_back(part);
            continue;
        }
        // A line too thin to tell: the page it is on decides.
        const auto page = ax::firstAncestor(part.element, [](const AXUIElement& candidate) {
            if (!ax::hasRole(candidate, roles::group)) return false;
            const auto parent = ax::parent(candidate);
            return parent && ax::hasRole(*parent, roles::layoutArea);
        });
        if (!page) {
            wordHelperLog().error("%s > no page group element found for %{public}s", "visibleTextParts(_:in:)", part.description());
            continue;
        }
        if (showsIn(ax::frame(*page), visibleRect)) visible.push_back(part);
    }
    return visible;
}

bool WordHelper::checkForChangeInPages(std::int64_t index, const std::vector<TextPart>& pageParts) {
    constexpr const char* method = "checkForChangeInPages(nextToIndex:in:)";
    const auto count = static_cast<std::int64_t>(pageParts.size());
    if (index < 0 || index >= count) {
        wordHelperLog().debug("%s > page index does not exist %ld > true", method, index);
        return true;
    }
    if (index + 1 < count && hasChanged(pageParts[static_cast<std::size_t>(index + 1)])) {
        wordHelperLog().debug("%s > page content after %ld changed > true", method, index);
        return true;
    }
    if (index > 0 && hasChanged(pageParts[static_cast<std::size_t>(index - 1)])) {
        wordHelperLog().debug("%s > page content before %ld changed > true", method, index);
        return true;
    }
    return false;
}

void WordHelper::closeSpellcheckerPopup(const AXUIElement& focusElement) {
    std::optional<AXUIElement> splitGroup;
    int level = 0;
    for (auto current = ax::parent(focusElement); current && ++level <= ax::kMaximumWalkDepth;
         current = ax::parent(*current)) {
        const auto role = ax::role(*current);
        if (!role) break;
        if (*role != roles::splitGroup) continue;
        const auto parts = ax::identifierParts(*current);
        if (parts && !parts->empty() && parts->front() == "Document") {
            splitGroup = current;
            break;
        }
    }
    if (!splitGroup) {
        wordHelperLog().error("%s > SplitGroup not found", "closeSpellcheckerPopup(focusElement:)");
        return;
    }
    for (const AXUIElement& child : ax::children(*splitGroup)) {
        if (!ax::hasRole(child, roles::popover)) continue;
        const AXError error = platform::accessibility::AXUIElementPerformAction(child, "AXCancel");
        if (error != AXError::success) {
            reportAndLogError("Failed to perform AX action", ax::AXErrorObject(error),
                              {"Scribora/WordHelper", "closeSpellcheckerPopup(focusElement:)", __LINE__});
        }
        return;
    }
}

}  // namespace Scribora
