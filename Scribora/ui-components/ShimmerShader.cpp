#include "Scribora/ui-components/ShimmerShader.hpp"

#include <cmath>
#include <numbers>

namespace Scribora {

namespace ui = platform::ui;

ui::RGBA shimmer(ui::Point position, ui::RGBA color, ui::Rect bounds, float progress, float width, float minOpacity) {
    // The band's centre runs from half a band before the left edge to half a
    // band past the right one, so it enters and leaves whole.
    const double centre = bounds.x - width / 2.0 + progress * (bounds.width + width);
    const double distance = std::abs(position.x - centre);
    if (width <= 0 || distance >= width / 2.0) return color;
    // A soft band: lowest at its centre, back to full at its edges.
    const double edge = 0.5 - 0.5 * std::cos(std::numbers::pi * distance / (width / 2.0));
    color.a *= minOpacity + (1 - minOpacity) * edge;
    return color;
}

void registerShimmerShader() {
    ui::ShaderLibrary::defaultLibrary().add(
        "shimmer", [](ui::Point position, ui::RGBA color, std::span<const ui::ShaderValue> args) {
            if (args.size() < 4) return color;
            const auto* bounds = std::get_if<ui::Rect>(&args[0]);
            const auto* progress = std::get_if<float>(&args[1]);
            const auto* width = std::get_if<float>(&args[2]);
            const auto* minOpacity = std::get_if<float>(&args[3]);
            if (!bounds || !progress || !width || !minOpacity) return color;
            return shimmer(position, color, *bounds, *progress, *width, *minOpacity);
        });
}

namespace {
[[maybe_unused]] const bool registered = (registerShimmerShader(), true);
}  // namespace

}  // namespace Scribora
