#pragma once

// The layer-effect function "shimmer" of the default library. Arguments,
// after the pixel's position and colour: the bounding rectangle, progress
// (0 to 1), the band's width in points and the lowest opacity under it.

#include "platform/ui/LayerEffect.hpp"

namespace Scribora {

// Adds "shimmer" to the default library (done at start-up; again does no harm).
void registerShimmerShader();

platform::ui::RGBA shimmer(platform::ui::Point position, platform::ui::RGBA color, platform::ui::Rect bounds, float progress,
                           float width, float minOpacity);

}  // namespace Scribora
