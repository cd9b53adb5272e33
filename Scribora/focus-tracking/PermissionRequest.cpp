#include "Scribora/focus-tracking/PermissionRequest.hpp"

#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/desktop/EventServices.hpp"

namespace Scribora {

void requestAccessibilityAndInputMonitoringPermission() {
    namespace quartz = platform::desktop;
    platform::accessibility::AXIsProcessTrustedWithOptions(true);
    // Created only to be asked about: released at once, never enabled.
    auto probe = quartz::CGEventTapCreate(
        quartz::CGEventTapLocation::sessionEventTap, quartz::CGEventTapPlacement::headInsertEventTap,
        quartz::CGEventTapOptions::defaultTap,
        quartz::CGEventMaskBit(quartz::kCGEventKeyDown) | quartz::CGEventMaskBit(quartz::kCGEventKeyUp),
        [](quartz::CGEventType) { return false; });
    probe.reset();
}

}  // namespace Scribora
