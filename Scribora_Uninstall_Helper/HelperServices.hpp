#pragma once

namespace Scribora_Uninstall_Helper {

// The helper's tracker: the application's analytics and crash-reporting
// clients, with the account flags of the stored profile.
void installHelperTracker();

}  // namespace Scribora_Uninstall_Helper
