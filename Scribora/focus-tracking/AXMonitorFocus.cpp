// The focus record and the active application's record.

#include "Scribora/focus-tracking/AXMonitor.hpp"

#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

namespace Scribora {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using platform::accessibility::AXError;
using platform::accessibility::Number;
using platform::accessibility::Value;

std::string AXMonitor::Focus::description() const {
    return "{" + role.value_or("no role") + " in " + app.appInfo.bundleID + " (" +
           (supportsChecking ? "supported" : "unsupported") + ")}";
}

bool AXMonitor::Focus::hasDifferentElement(const AXUIElement& newElement,
                                           const std::optional<std::string>& bundleID) const {
    const std::string_view app = bundleID ? std::string_view(*bundleID) : std::string_view();
    if (!BundleIDs::isWordOrPages(app)) return !element || !ax::isEqual(*element, newElement);
    // Word and Pages move the focus among the pieces of one document: only a
    // different document, or a different layout area, is a new focus.
    if (!role || *role == roles::scrollArea || *role == roles::splitGroup) return true;
    if (BundleIDs::isPages(app)) {
        if (isTable) return true;
        if (ax::ancestor(newElement, roles::table)) return true;
    }
    const auto topLevel = ax::topLevelElement(newElement);
    const auto title = topLevel ? ax::title(*topLevel) : std::nullopt;
    if (title != documentTitle || !documentElement) return true;
    const auto layoutArea = ax::ancestor(newElement, roles::layoutArea);
    return !layoutArea || !ax::isEqual(*layoutArea, *documentElement);
}

bool AXMonitor::ActiveApp::hasVisibleWindow(const std::optional<AXUIElement>& focusedElement) const {
    if (!focusedElement) return false;
    if (runningApp && runningApp->isHidden()) return false;
    const auto window = ax::window(*focusedElement);
    if (!window) return false;
    // A failed read, or a value that is no number, counts as not minimised.
    Value minimized;
    if (platform::accessibility::AXUIElementCopyAttributeValue(*window, "AXMinimized", minimized) == AXError::success) {
        if (const auto* number = minimized.get<Number>(); number && number->doubleValue() != 0) return false;
        if (const auto* flag = minimized.get<bool>(); flag && *flag) return false;
    }
    const auto frame = ax::frame(*window);
    if (!frame || frame->width() <= 0 || frame->height() <= 0) return false;
    if (!runningApp) return false;
    Value focusedWindow;
    const AXUIElement application =
        platform::accessibility::AXUIElementCreateApplication(runningApp->processIdentifier());
    return platform::accessibility::AXUIElementCopyAttributeValue(application, "AXFocusedWindow", focusedWindow) ==
               AXError::success &&
           !focusedWindow.isNull();
}

}  // namespace Scribora
