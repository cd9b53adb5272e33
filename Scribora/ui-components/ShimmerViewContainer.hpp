#pragma once

// A shimmer sweeping over any content: a band `width` points wide crosses
// the content once per `duration`, dimming it to `minOpacity` where it
// passes. The phase follows the clock, so every shimmer with the same
// duration sweeps in step; it redraws about 30 times a second.

#include "platform/runtime/Clock.hpp"
#include "platform/ui/LayerEffect.hpp"
#include "platform/ui/View.hpp"

namespace Scribora {

struct ShimmerViewContainer {
    ShimmerViewContainer(platform::ui::View content, platform::ui::ShaderFunction shimmerEffect, double duration,
                         double width, double minOpacity)
        : content(std::move(content)),
          shimmerEffect(std::move(shimmerEffect)),
          duration(duration),
          width(width),
          minOpacity(minOpacity) {}

    platform::ui::View content;
    const platform::ui::ShaderFunction shimmerEffect;
    double duration;  // seconds, positive and finite
    double width;
    double minOpacity;

    // "shimmer" of the default library.
    static platform::ui::ShaderFunction shimmerFunction();
    // How far the sweep is at `date`: the seconds since the platform's
    // reference date modulo `duration`, over `duration`; 0 up to 1.
    static float progress(platform::runtime::WallTime date, double duration);

    // Any duration that is not positive and finite draws the content as it is.
    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
