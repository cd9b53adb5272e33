#pragma once

// Drawing the host's tree with cairo.

#include "platform/ui/Render.hpp"
#include "platform/ui/Tree.hpp"

namespace platform::ui::render {

// The tree drawn on a transparent canvas of `size` points at `scale` pixels per point.
Bitmap drawTree(tree::Node& root, Size size, double scale);

}  // namespace platform::ui::render
