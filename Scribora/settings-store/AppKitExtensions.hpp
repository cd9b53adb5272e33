#pragma once

#include "platform/appkit/Image.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/View.hpp"
#include "platform/appkit/Window.hpp"

#include <vector>

namespace Scribora {

// A new square image, as wide as the smaller side of the image's
// representation (at least 1 point), showing the image stretched over the
// whole square through a circle. Keeps the template flag.
platform::appkit::Image clippedToCircle(const platform::appkit::Image& image);

// An image of `size` points that shows `text` (an emoji, say) without
// attributes: the default font and colour.
platform::appkit::Image textImage(std::string text, platform::ui::Size size);

// Copies of every item on the pasteboard with the data of each of its types,
// to put the user's pasteboard back after pasting through it.
std::vector<platform::appkit::PasteboardItem> snapshotItems(const platform::appkit::Pasteboard& pasteboard);

// (0, 0) for the primary screen (or without screens); otherwise how far the
// screen's frame lies from the primary one: (-minX, maxY - primary height).
platform::ui::Point offsetFromPrimaryScreen(const platform::appkit::Screen& screen);

// Makes the view or window an accessibility element of the application, so
// that accessibility clients (interface tests) find it.
void addToAppAccessibilityChildren(platform::appkit::View& view);
void addToAppAccessibilityChildren(platform::appkit::Window& window);

// The spinning icon: a fading-in first turn, then one turn a second until the
// "rotation" animation is removed. Does nothing while it already spins.
void startRotationAnimation(platform::appkit::View& view);

// Moves the window, animated, to the bottom centre of its screen when the
// screen holds the window's origin.
void moveToBottomCenterOfScreen(platform::appkit::Window& window);

}  // namespace Scribora
