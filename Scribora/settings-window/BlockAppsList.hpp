#pragma once

// The applications the user switched checking off in, in the order they were
// blocked, each with a button that takes it off the list, and a header button
// that takes all of them off.

#include "platform/ui/View.hpp"

namespace Scribora {

class BlockedApps;
struct AppInfo;

struct BlockedAppsListRow {
    const AppInfo& appID;
    BlockedApps& blockedApps;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct BlockAppsList {
    BlockedApps& blockedApps;

    // Unblocks every application listed at the moment of the call, then
    // refreshes the user properties once.
    static void unblockAll(BlockedApps& blockedApps);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
