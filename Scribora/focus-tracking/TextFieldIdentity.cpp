#include "Scribora/focus-tracking/TextFieldIdentity.hpp"

#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/foundation/Text.hpp"

#include <algorithm>

namespace Scribora {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;

std::optional<std::string> textFieldIdentifier(const AXUIElement& element, const std::optional<std::string>& bundleID) {
    if (!bundleID) {
        appLogger("AXUIElement").error("%s > bundle ID is nil", "textFieldIdentifier(in:)");
        return std::nullopt;
    }
    const std::string_view app = *bundleID;
    if (BundleIDs::isWordOrPages(app) || app == BundleIDs::whatsApp) {
        // The document's or the chat's window title.
        const auto topLevel = ax::topLevelElement(element);
        if (const auto title = topLevel ? ax::title(*topLevel) : std::nullopt) {
            return platform::foundation::toUtf8(*title);
        }
    } else if (app == BundleIDs::mail) {
        if (const auto webArea = ax::ancestor(element, roles::webArea)) return ax::ancestorsHash(*webArea);
    } else if (app == BundleIDs::slack) {
        if (const auto textArea = ax::ancestor(element, roles::textArea)) {
            const auto description = ax::descriptionAttribute(*textArea);
            if (!description) return std::nullopt;
            std::string identifier = platform::foundation::toUtf8(platform::foundation::lowercased(*description));
            std::replace(identifier.begin(), identifier.end(), ' ', '_');
            return identifier;
        }
    } else if (app == BundleIDs::teams) {
        if (const auto window = ax::ancestor(element, roles::window)) {
            if (const auto title = ax::title(*window)) return platform::foundation::toUtf8(*title);
            return ax::ancestorsHash(*window);
        }
    } else if (app == BundleIDs::signal) {
        if (const auto textArea = ax::ancestor(element, roles::textArea)) return ax::ancestorsHash(*textArea);
    }
    return ax::ancestorsHash(element);
}

std::optional<AXUIElement> editorElement(const std::optional<std::string>& bundleID, const AXUIElement& focusedElement) {
    const std::string_view app = bundleID ? std::string_view(*bundleID) : std::string_view();
    if (app == BundleIDs::telegram) return focusedElement;
    if (app == BundleIDs::outlook) return ax::ancestor(focusedElement, roles::scrollArea);
    if (BundleIDs::isWordOrPages(app)) {
        const auto layoutArea = ax::ancestor(focusedElement, roles::layoutArea);
        return layoutArea ? ax::parent(*layoutArea) : std::nullopt;
    }
    if (app == BundleIDs::teams || app == BundleIDs::slack || app == BundleIDs::whatsApp) {
        return ax::ancestor(focusedElement, roles::textArea);
    }
    // The first container above the field that holds more than the field.
    const auto parent = ax::parent(focusedElement);
    if (!parent) return std::nullopt;
    return ax::firstAncestor(*parent, [](const AXUIElement& candidate) { return ax::children(candidate).size() >= 2; });
}

}  // namespace Scribora
