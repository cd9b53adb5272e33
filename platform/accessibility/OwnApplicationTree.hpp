#pragma once

// This process's own accessibility tree, answered from the application
// object of platform/appkit rather than from the simulated desktop: the
// application, its visible windows front to back, and under each window the
// views with accessibility on that are not hidden (a view without it passes
// its element descendants up to the nearest element above). Windows ordered
// out, and the views in them, are gone from the tree. Positions are in
// accessibility coordinates (top left of the primary screen, y downwards).
// Main thread only, as the application object is.

#include "platform/desktop/Desktop.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform::accessibility::detail {

// Whether requests to `pid` are this process's own.
bool isOwnProcess(desktop::ProcessId pid);

desktop::Answer readOwn(const desktop::ElementLink& element, std::string_view attribute);
desktop::Desktop::NamesAnswer ownAttributeNames(const desktop::ElementLink& element);
// The window-server number of the element's window.
desktop::Answer ownWindowNumber(const desktop::ElementLink& element);
// Whether the element is still in the tree.
bool ownElementExists(const desktop::ElementLink& element);

}  // namespace platform::accessibility::detail
