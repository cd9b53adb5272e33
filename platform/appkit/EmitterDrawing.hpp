#pragma once

// Drawing an emitter layer's particles, as the window server composites them.

#include "platform/runtime/Clock.hpp"
#include "platform/ui/Geometry.hpp"

typedef struct _cairo cairo_t;

namespace platform::appkit {

class EmitterLayer;

// The layer's particles at `at` in `place`, the layer's frame on a canvas
// whose y grows downwards: each one its cell's contents at the cell's scale,
// turned by its angle, all at the layer's opacity.
void drawEmitterParticles(cairo_t* cr, const EmitterLayer& layer, ui::Rect place, runtime::Instant at);

}  // namespace platform::appkit
