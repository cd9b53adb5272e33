#pragma once

#include "launcher/AppDelegate.hpp"
#include "platform/appkit/ApplicationEntry.hpp"

namespace ScriboraLauncher {

// The login item's entry: no window of its own once launched.
struct LauncherApplicationApp {
    platform::appkit::ApplicationDelegateAdaptor<AppDelegate> appDelegate;

    platform::appkit::WindowGroupScene body() const;
};

}  // namespace ScriboraLauncher
