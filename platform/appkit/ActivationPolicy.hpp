#pragma once

namespace platform::appkit {

// Regular: Dock icon and menu bar; accessory: menu bar only.
enum class ActivationPolicy { regular = 0, accessory = 1, prohibited = 2 };

}  // namespace platform::appkit
