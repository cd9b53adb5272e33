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
    return overlayEditorElement(focus, SettingsStore::shared().blockedApps().value_or(std::vector<std::string>{}));
}

std::optional<platform::accessibility::AXUIElement> overlayEditorElement(
    const std::optional<AXMonitor::Focus>& focus, const std::vector<std::string>& blockedBundleIDs) {
    if (!focus) return std::nullopt;
    const auto& bundleID = focus->app.appInfo.bundleID;
    if (std::find(blockedBundleIDs.begin(), blockedBundleIDs.end(), bundleID) != blockedBundleIDs.end()) {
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
    // Asked at every display-link frame: the blocked list is read when the
    // settings change (also by another process), not from the file each time.
    struct BlockedApps {
        std::vector<std::string> bundleIDs;
        platform::reactive::Cancellable subscription;
    };
    auto blocked = std::make_shared<BlockedApps>();
    blocked->subscription = SettingsStore::shared().publisher(StoreProperties::blockedApps).sink(
        [apps = blocked.get()](const std::optional<std::vector<std::string>>& bundleIDs) {
            apps->bundleIDs = bundleIDs.value_or(std::vector<std::string>{});
        });
    return [blocked] { return overlayEditorElement(AXMonitor::shared().focus.get(), blocked->bundleIDs); };
}

}  // namespace Scribora
