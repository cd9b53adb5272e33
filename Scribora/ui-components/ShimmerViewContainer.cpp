/*
 * Redraws content on a timer with a pixel effect whose position is computed from the clock, so no
 * animation state is stored.
 */
#include "Scribora/ui-components/ShimmerViewContainer.hpp"

#include "Scribora/ui-components/ShimmerShader.hpp"
#include "platform/ui/TimelineView.hpp"

#include <cmath>

namespace Scribora {

namespace ui = platform::ui;

namespace {
constexpr double kMinimumInterval = 0.0333;  // about 30 updates a second
}

ui::ShaderFunction ShimmerViewContainer::shimmerFunction() {
    // Registering here lets the lookup succeed even when it runs before the start-up registration.
    registerShimmerShader();
    return ui::ShaderLibrary::defaultLibrary()["shimmer"];
}

float ShimmerViewContainer::progress(platform::runtime::WallTime date, double duration) {
    double phase = std::fmod(ui::timeIntervalSinceReferenceDate(date), duration);
    // `fmod` keeps the sign of its first argument, so dates before the reference date need a
    // shift: with a duration of 2, -0.5 becomes 1.5 and the progress 0.75.
    if (phase < 0) phase += duration;
    return float(phase / duration);
}

ui::View ShimmerViewContainer::body() const {
    // A precondition of ours: no caller passes another duration, and one
    // would make the progress NaN.
    if (!(duration > 0) || !std::isfinite(duration)) return content;
    const auto content = this->content;
    const auto effect = shimmerEffect;
    const double duration = this->duration;
    // The shader accepts its numbers only as floats and otherwise returns the pixel unchanged.
    const float width = float(this->width), minOpacity = float(this->minOpacity);
    return ui::TimelineView(ui::TimelineSchedule::animation(kMinimumInterval, false), [=](const ui::TimelineContext& context) {
        const float progress = ShimmerViewContainer::progress(context.date, duration);
        return content.layerEffect(effect({ui::BoundingRectArgument{}, progress, width, minOpacity}), 0, true)
            .drawingGroup(false, ui::ColorRenderingMode::nonLinear);
    });
}

}  // namespace Scribora
