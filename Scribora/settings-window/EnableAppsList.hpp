#pragma once

// The installed supported applications with a switch each that puts the
// application on or takes it off the user's enabled list, and a header
// button that switches all of them on or off.

#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/ui/View.hpp"

#include <vector>

namespace Scribora {

class EnabledApps;

struct EnableAppsListRow {
    AppInfo appID;
    EnabledApps& enabledApps;

    // Whether the row's application is enabled, then the opposite written.
    void toggle() const;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

struct EnableAppsList {
    EnabledApps& enabledApps;
    bool showAdditionalInfo = true;

    // The installed default applications and the installed enabled ones, each
    // once: higher priority first, then by display name as plain text.
    static std::vector<AppInfo> displayedApps(const EnabledApps& enabledApps);
    // Whether the header button switches all on: some listed application is
    // not enabled. Otherwise it switches them all off.
    static bool enablesAll(const EnabledApps& enabledApps);
    static void toggleAll(EnabledApps& enabledApps);

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
