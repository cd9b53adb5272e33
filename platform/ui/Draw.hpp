#pragma once

// Drawing the host's tree with cairo.

#include "platform/ui/Assets.hpp"
#include "platform/ui/Render.hpp"
#include "platform/ui/Tree.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::ui::render {

// The tree drawn on a transparent canvas of `size` points at `scale` pixels per point.
Bitmap drawTree(tree::Node& root, Size size, double scale);

// `asset` scaled into `rect` as it is (a template image in black).
void drawImageAsset(cairo_t* cr, const ImageAsset& asset, Rect rect, ColorScheme scheme);
void applyPath(cairo_t* cr, const Path& path);
// Runs `shader` over every pixel of an image surface whose pixels stand for
// `bounds` at the given scale (pixels per point).
void applyShaderToPixels(cairo_surface_t* surface, const Shader& shader, Rect bounds, double scaleX, double scaleY);
// The pixels of a finished image surface, not premultiplied.
Bitmap bitmapOf(cairo_surface_t* surface);
// A new image surface holding the bitmap's pixels; the caller destroys it.
cairo_surface_t* surfaceOf(const Bitmap& bitmap);

}  // namespace platform::ui::render
