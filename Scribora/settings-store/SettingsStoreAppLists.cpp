/*
 * Translates between the application lists callers use and the bundle identifiers the suite
 * stores. Reads turn stored identifiers into AppInfo values, writes keep the identifiers alone,
 * and a single change reads the whole list, updates it and stores it again.
 */
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"


namespace Scribora {

namespace {

std::optional<std::vector<std::string>> bundleIDs(const std::optional<std::vector<AppInfo>>& apps) {
    // None stays none and does not become an empty list: a stored empty list of enabled
    // applications stays empty, while none brings the defaults back on the next enabledAppInfos().
    if (!apps) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(apps->size());
    for (const auto& app : *apps) ids.push_back(app.bundleID);
    return ids;
}


}  // namespace

std::vector<AppInfo> SettingsStore::blockedAppInfos() const {
    return appInfos(blockedApps().value_or(std::vector<std::string>{}));
}

void SettingsStore::setBlockedAppInfos(const std::optional<std::vector<AppInfo>>& apps) {
    setBlockedApps(bundleIDs(apps));
}

std::vector<AppInfo> SettingsStore::enabledAppInfos() {
    if (auto stored = enabledApps()) return appInfos(*stored);
    // Writing the defaults makes this getter change the suite, which is why it is not const.
    setEnabledAppInfos(AppInfo::defaultEnabled());
    return AppInfo::defaultEnabled();
}

void SettingsStore::setEnabledAppInfos(const std::optional<std::vector<AppInfo>>& apps) {
    setEnabledApps(bundleIDs(apps));
}

void SettingsStore::setAppBlocked(const std::string& bundleID, bool blocked) {
    setBlockedAppInfos(updatedAppList(blockedAppInfos(), bundleID, blocked));
}

void SettingsStore::setAppEnabled(const std::string& bundleID, bool enabled) {
    setEnabledAppInfos(updatedAppList(enabledAppInfos(), bundleID, enabled));
}

}  // namespace Scribora
