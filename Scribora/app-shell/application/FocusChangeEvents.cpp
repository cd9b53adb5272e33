#include "Scribora/app-shell/application/FocusChangeEvents.hpp"

#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/tracking/Tracker.hpp"

namespace Scribora {

const std::set<std::string>& alwaysTrackedEditorBundleIDs() {
    static const std::set<std::string> ids = {
        "it.bloop.airmail2",       "net.shinyfrog.bear",
        "com.lukilabs.lukiapp",    "com.hnc.Discord",
        "pro.writer.mac",          "com.apple.iWork.Keynote",
        "org.libreoffice.script",  "notion.id",
        "md.obsidian",             "org.openoffice.script",
        "com.microsoft.Outlook",   "ee.xero.Paper",
        "com.microsoft.Powerpoint", "com.literatureandlatte.scrivener3",
        "org.whispersystems.signal-desktop", "com.readdle.SparkDesktop.appstore",
    };
    return ids;
}

bool isTrackedEditor(const std::string& bundleID) {
    return !AppInfo::excludedBundleIDs().contains(bundleID) || alwaysTrackedEditorBundleIDs().contains(bundleID);
}

void trackFocusedAppChange(const std::optional<AXMonitor::Focus>& previous,
                           const std::optional<AXMonitor::Focus>& next) {
    auto& tracker = Tracker::shared();
    const auto context = Tracker::EventContext::usage_monitoring;
    if (previous) {
        const auto& bundleID = previous->app.appInfo.bundleID;
        if (isTrackedEditor(bundleID)) {
            tracker.trackEvent(Tracker::Event::blurred_editor_focus, context, false, Tracker::EventType::user,
                               bundleID, std::nullopt, Tracker::Properties{{"editor_id", bundleID}});
        }
    }
    if (!next) return;
    const auto& bundleID = next->app.appInfo.bundleID;
    if (!isTrackedEditor(bundleID)) return;
    tracker.trackEvent(Tracker::Event::changed_active_app, context, false, Tracker::EventType::user, bundleID);
    tracker.trackEvent(Tracker::Event::focused_editor, context, false, Tracker::EventType::user, bundleID,
                       std::nullopt, Tracker::Properties{{"editor_id", bundleID}});
}

}  // namespace Scribora
