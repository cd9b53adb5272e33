#pragma once

#include "Scribora_Uninstall_Helper/AppDelegate.hpp"
#include "platform/appkit/ApplicationEntry.hpp"

namespace Scribora_Uninstall_Helper {

// The helper's entry: its only user interface is the feedback alert.
struct UninstallHelperApp {
    platform::appkit::ApplicationDelegateAdaptor<AppDelegate> appDelegate;

    platform::appkit::WindowGroupScene body() const;
};

}  // namespace Scribora_Uninstall_Helper
