/*
 * Sorts the chat page's analytics events between two channels, both reached through the shared
 * tracker. Behavioural events go straight on, while usage events first pass the settings check.
 */
#include "Scribora/web-editor/AIChatAnalytics.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/ErrorReportLog.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/AIChatInboundEvent.hpp"
#include "platform/services/UsageAnalytics.hpp"

namespace Scribora {

namespace {

std::optional<std::string> focusedBundleID() {
    // No focus means no bundle identifier, and the event goes out without one.
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

bool sendsUsageAnalytics() {
    const auto serverType = SettingsStore::shared().serverType();
    if (serverType == "local" || serverType == "other") return false;
    // An unset debug switch counts as off, so analytics are sent.
    return !SettingsStore::shared().defaults().boolean(SettingsKey::debugDisableUsageAnalytics).value_or(false);
}

}  // namespace

void forwardAIChatTrackingEvent(const AIChatTrackingEvent& event) {
    Tracker& tracker = Tracker::shared();
    // Returns before the settings check, which therefore governs usage events alone.
    if (event.analyticsType == AIChatTrackingEvent::AnalyticsType::userMetrics) {
        tracker.sendZizOrevevuEvent(event.name, {});
        return;
    }
    if (!sendsUsageAnalytics()) return;
    // The page's own properties are not passed on.
    const auto properties =
        tracker.commonEventProperties(std::nullopt, TrackerEventType::user, "aiChat", focusedBundleID(), std::nullopt);
    trackerLogger().info("🔍 Event: %{public}s", event.name);
    // Without a client the event ends at the log line above.
    if (auto* client = tracker.usageAnalyticsClient()) client->track(event.name, nlohmann::json(properties));
}

}  // namespace Scribora
