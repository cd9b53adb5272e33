#include "Scribora/app-shell/application/FocusProviders.hpp"

#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"

#include <algorithm>

namespace Scribora {

std::optional<ScreenOverlay::SelectionMonitor::FocusedElement> focusedElement(
    const std::optional<AXMonitor::Focus>& focus) {
    if (!focus || !focus->element) return std::nullopt;
    return ScreenOverlay::SelectionMonitor::FocusedElement{*focus->element, focus->role};
}

std::optional<platform::accessibility::AXUIElement> overlayEditorElement(
    const std::optional<AXMonitor::Focus>& focus) {
    if (!focus) return std::nullopt;
    const auto& bundleID = focus->app.appInfo.bundleID;
    const auto blocked = SettingsStore::shared().blockedAppInfos();
    if (std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; })) {
        return std::nullopt;
    }
    if (AppInfo::excludedBundleIDs().contains(bundleID)) return std::nullopt;
    const auto& element = focus->documentElement ? focus->documentElement : focus->element;
    if (!element || !focus->supportsChecking) return std::nullopt;
    return editorElement(bundleID, *element);
}

ScreenOverlay::SelectionMonitor::FocusProvider selectionFocusProvider(AXMonitor& monitor) {
    return [weak = platform::appkit::WeakRef<AXMonitor>(&monitor)]()
               -> std::optional<ScreenOverlay::SelectionMonitor::FocusedElement> {
        auto* monitor = weak.get();
        if (!monitor) return std::nullopt;
        return focusedElement(monitor->focus.get());
    };
}

ScreenOverlay::FocusElementGeometry::EditorElementProvider editorElementProvider() {
    return [] { return overlayEditorElement(AXMonitor::shared().focus.get()); };
}

}  // namespace Scribora
