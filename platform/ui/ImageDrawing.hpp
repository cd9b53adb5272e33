#pragma once

// Drawing images by code: the context an image's drawing handler draws into,
// and rendering an image to pixels.

#include "platform/ui/Assets.hpp"
#include "platform/ui/Render.hpp"

#include <string>

typedef struct _cairo cairo_t;

namespace platform::ui {

// The current drawing target of a drawing handler, in the image's points.
class DrawingContext {
public:
    DrawingContext(cairo_t* cr, ColorScheme scheme) : cr_(cr), scheme_(scheme) {}

    // `text` without attributes: the default font (12 pt) and colour (black),
    // wrapped inside `rect`.
    void drawText(const std::string& text, Rect rect);
    // Limits what is drawn from now on to the inside of `path`.
    void addClip(const Path& path);
    // `image` scaled into `rect`, composited source-over at `opacity`.
    void drawImage(const ImageAsset& image, Rect rect, double opacity = 1);
    // A render (a hosted view's own content) scaled into `rect`.
    void drawBitmap(const Bitmap& bitmap, Rect rect);
    // The inside of `path` filled with `color` as the colour scheme resolves it.
    void fill(const Path& path, const Color& color);
    ColorScheme colorScheme() const { return scheme_; }
    // The cairo context underneath, for platform drawings of their own.
    cairo_t* cairoContext() const { return cr_; }

private:
    cairo_t* cr_;
    ColorScheme scheme_;
};

// `image` drawn on a transparent canvas of its size at `scale` pixels per point.
Bitmap renderImage(const ImageAsset& image, double scale = 1, ColorScheme scheme = ColorScheme::light);

}  // namespace platform::ui
