#include "platform/appkit/EmitterDrawing.hpp"

#include "platform/appkit/EmitterLayer.hpp"
#include "platform/ui/Draw.hpp"

#include <cairo.h>

#include <vector>

namespace platform::appkit {

void drawEmitterParticles(cairo_t* cr, const EmitterLayer& layer, ui::Rect place, runtime::Instant at) {
    const auto particles = layer.particles(at);
    if (particles.empty()) return;
    // Each cell's picture once, not once per particle.
    std::vector<std::optional<ui::ImageAsset>> pictures;
    for (const auto& cell : layer.emitterCells) {
        pictures.push_back(cell.contents ? cell.contents->drawing() : std::nullopt);
    }
    cairo_save(cr);
    cairo_rectangle(cr, place.x, place.y, place.width, place.height);
    cairo_clip(cr);
    cairo_push_group(cr);
    for (const auto& particle : particles) {
        const auto& picture = pictures[particle.cell];
        if (!picture) continue;
        const auto& cell = layer.emitterCells[particle.cell];
        const double width = cell.contents->size.width * cell.scale;
        const double height = cell.contents->size.height * cell.scale;
        cairo_save(cr);
        // The layer's y grows upwards, the canvas's downwards.
        cairo_translate(cr, place.x + particle.position.x, place.maxY() - particle.position.y);
        cairo_rotate(cr, -particle.angle);
        ui::render::drawImageAsset(cr, *picture, {-width / 2, -height / 2, width, height}, ui::ColorScheme::light);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, layer.opacity);
    cairo_restore(cr);
}

}  // namespace platform::appkit
