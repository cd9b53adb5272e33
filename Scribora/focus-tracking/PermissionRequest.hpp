#pragma once

namespace Scribora {

// Asks for the accessibility trust with the system's prompt and probes an
// event tap for key presses, which makes the system ask for input monitoring.
void requestAccessibilityAndInputMonitoringPermission();

}  // namespace Scribora
