#pragma once

// Login items: helper applications inside the main bundle's
// Contents/Library/LoginItems/ that the desktop starts when the user logs in.
// Enabled items are recorded under the root (system/login-items/).

#include <string>
#include <vector>

namespace platform::services {

// Enables or disables the login item with `bundleIdentifier`; false when
// the main bundle carries no such item or the record cannot be written.
bool SMLoginItemSetEnabled(const std::string& bundleIdentifier, bool enabled);

// The bundle identifiers of the enabled login items, sorted.
std::vector<std::string> enabledLoginItems();

// The root's user logs in: every enabled item whose bundle is still there
// starts as a process of the root. Answers their process ids.
std::vector<int> simulateLogIn();

}  // namespace platform::services
