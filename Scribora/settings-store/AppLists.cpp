/*
 * Two observable lists mirror application lists in the shared settings store. Each constructor
 * loads the current list and then subscribes to later changes. A setter writes to the store first
 * and then updates its own copy, so views need not wait for the subscription; a delivery replaces
 * the copy with what the store holds.
 */
#include "Scribora/settings-store/AppLists.hpp"

#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"


namespace Scribora {

namespace reactive = platform::reactive;

namespace {

using StoredList = std::optional<std::vector<std::string>>;

// Follows the store's list: duplicates of the last delivered value dropped,
// each new value handed over on the main executor (where the suite delivers).
reactive::Cancellable followList(const StoreProperty<StoredList>& property,
                                 std::function<void(std::vector<AppInfo>)> deliver) {
    return SettingsStore::shared().publisher(property).removeDuplicates().sink(
        [deliver = std::move(deliver)](const StoredList& ids) {
            // A list missing from the store is delivered as an empty one.
            deliver(ids ? appInfos(*ids) : std::vector<AppInfo>{});
        });
}

std::string describe(const std::vector<AppInfo>& apps) {
    std::string text = "[";
    for (std::size_t i = 0; i < apps.size(); ++i) {
        if (i > 0) text += ", ";
        text += apps[i].bundleID;
    }
    return text + "]";
}


}  // namespace

BlockedApps::BlockedApps() : log_(appLogger("BlockedApps")) {
    allBlocked = SettingsStore::shared().blockedAppInfos();
    // The callback captures this, so the subscription is kept in a member and must not outlive the
    // object.
    followList(StoreProperties::blockedApps, [this](std::vector<AppInfo> apps) {
        allBlocked = std::move(apps);
        log_.debug("update blocked apps");
    }).store(subscriptions_);
}

void BlockedApps::setAppBlocked(const std::string& bundleID, bool blocked) {
    SettingsStore::shared().setAppBlocked(bundleID, blocked);
    allBlocked = updatedAppList(allBlocked.get(), bundleID, blocked);
}

EnabledApps::EnabledApps() : log_(appLogger("EnabledApps")) {
    // This read comes before following because on a fresh store it writes the default set;
    // following first could deliver the missing list as empty.
    allEnabled = SettingsStore::shared().enabledAppInfos();
    followList(StoreProperties::enabledApps, [this](std::vector<AppInfo> apps) {
        allEnabled = std::move(apps);
        log_.debug("update enabled apps > \n%s", describe(allEnabled.get()));
    }).store(subscriptions_);
}

void EnabledApps::setAppEnabled(const std::string& bundleID, bool enabled) {
    SettingsStore::shared().setAppEnabled(bundleID, enabled);
    allEnabled = updatedAppList(allEnabled.get(), bundleID, enabled);
}

}  // namespace Scribora
