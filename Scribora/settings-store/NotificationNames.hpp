#pragma once

#include <string_view>

namespace Scribora::NotificationName {

// Distributed: posted at every start with the main application's bundle
// identifier as object; the launcher quits on it.
inline constexpr std::string_view killLauncher = "killLauncher";
// The checking engine reported invalid credentials; the account signs out.
inline constexpr std::string_view shouldLogout = "shouldLogout";
// The accessibility trust changed.
inline constexpr std::string_view accessibilityPermissionsChanged = "accessibilityPermissionsChanged";
// The menu-bar popover opened.
inline constexpr std::string_view menubarPopoverOpened = "menubarPopoverOpened";

}  // namespace Scribora::NotificationName
