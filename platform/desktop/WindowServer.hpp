#pragma once

// The window server's list of windows: one dictionary per window with the
// keys "kCGWindowOwnerName", "kCGWindowOwnerPID", "kCGWindowLayer",
// "kCGWindowBounds" ({"X", "Y", "Width", "Height"}), "kCGWindowNumber",
// "kCGWindowName", "kCGWindowIsOnscreen", "kCGWindowAlpha",
// "kCGWindowStoreType", "kCGWindowSharingState" and "kCGWindowMemoryUsage",
// filled from the current desktop's windows. Tests add malformed entries with
// Desktop::addWindowListEntry and take the list away with
// Desktop::setWindowListAvailable(false).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace platform::desktop {

using CGWindowListOption = std::uint32_t;
using CGWindowID = std::uint32_t;

inline constexpr CGWindowListOption kCGWindowListOptionAll = 0;
inline constexpr CGWindowListOption kCGWindowListOptionOnScreenOnly = 1u << 0;
inline constexpr CGWindowListOption kCGWindowListExcludeDesktopElements = 1u << 4;
inline constexpr CGWindowID kCGNullWindowID = 0;

// An array of entries, front to back; nothing when the list is unavailable.
std::optional<nlohmann::json> CGWindowListCopyWindowInfo(CGWindowListOption options, CGWindowID relativeToWindow);

}  // namespace platform::desktop
