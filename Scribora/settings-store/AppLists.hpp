#pragma once

#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Published.hpp"

#include <string>
#include <vector>

namespace Scribora {

// The user's blocked applications as views show them: loaded from the shared
// store and following it, also when another view or process changes the list.
// Main thread only; every instance follows the store on its own.
class BlockedApps : public platform::reactive::ObservableObject {
public:
    BlockedApps();

    platform::reactive::Published<std::vector<AppInfo>> allBlocked{*this, {}};

    // Blocks (once) or unblocks the application in the store, and shows the
    // change at once.
    void setAppBlocked(const std::string& bundleID, bool blocked);
    void setBlocked(bool blocked, const AppInfo& app) { setAppBlocked(app.bundleID, blocked); }

private:
    platform::foundation::Logger log_;
    platform::reactive::CancellableSet subscriptions_;
};

// The applications checking is enabled in; a first read on a fresh store
// writes the default set.
class EnabledApps : public platform::reactive::ObservableObject {
public:
    EnabledApps();

    platform::reactive::Published<std::vector<AppInfo>> allEnabled{*this, {}};

    // Enables (once) or disables the application in the store, and shows the
    // change at once.
    void setAppEnabled(const std::string& bundleID, bool enabled);
    void setEnabled(bool enabled, const AppInfo& app) { setAppEnabled(app.bundleID, enabled); }

private:
    platform::foundation::Logger log_;
    platform::reactive::CancellableSet subscriptions_;
};

}  // namespace Scribora
