/*
 * Drawing calls issued against one cairo context, plus an off-screen renderer for image assets.
 * Colours and assets are resolved for the context's colour scheme at the moment of drawing. Clips
 * and sources set here stay on the shared context, so later calls are affected by them.
 */
#include "platform/ui/ImageDrawing.hpp"

#include "platform/ui/Draw.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/TextLayout.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform::ui {

void DrawingContext::drawText(const std::string& text, Rect rect) {
    EnvironmentValues defaults;
    defaults.colorScheme = scheme_;
    defaults.font = Font::system(12);
    defaults.foregroundStyle = ShapeStyle(Color::black());
    text::draw(cr_, AttributedText(text), defaults, rect);
}

// Intersects with the clip already in force, so it can only shrink the drawable area until an
// enclosing cairo_restore.
void DrawingContext::addClip(const Path& path) {
    render::applyPath(cr_, path);
    cairo_clip(cr_);
}

void DrawingContext::drawImage(const ImageAsset& image, Rect rect, double opacity) {
    if (opacity >= 1) return render::drawImageAsset(cr_, image, rect, scheme_);
    if (!(opacity > 0)) return;
    // Fading the finished group as one keeps overlapping parts of the image from showing through
    // each other.
    cairo_push_group(cr_);
    render::drawImageAsset(cr_, image, rect, scheme_);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, opacity);
}

void DrawingContext::drawBitmap(const Bitmap& bitmap, Rect rect) {
    // The negated comparisons also reject NaN sizes.
    if (bitmap.width <= 0 || bitmap.height <= 0 || !(rect.width > 0) || !(rect.height > 0)) return;
    cairo_surface_t* surface = render::surfaceOf(bitmap);
    cairo_save(cr_);
    cairo_translate(cr_, rect.x, rect.y);
    // Maps bitmap pixels onto the rect: 200 pixels across a width of 100 scale by 0.5.
    cairo_scale(cr_, rect.width / bitmap.width, rect.height / bitmap.height);
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(surface);
}

void DrawingContext::fill(const Path& path, const Color& color) {
    RGBA c = color.resolve(scheme_);
    render::applyPath(cr_, path);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_fill(cr_);
}

Bitmap renderImage(const ImageAsset& image, double scale, ColorScheme scheme) {
    // Rounds up so a fractional edge keeps its pixels: 10.5 at scale 1.5 gives 16. An empty image
    // still yields one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(image.size.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(image.size.height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    render::drawImageAsset(cr, image, {0, 0, image.size.width, image.size.height}, scheme);
    cairo_destroy(cr);
    Bitmap bitmap = render::bitmapOf(surface);
    cairo_surface_destroy(surface);
    return bitmap;
}

}  // namespace platform::ui
