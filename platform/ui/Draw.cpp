/*
 * Renders a laid-out view tree into a bitmap with Cairo. drawTree starts at the root; drawNode
 * peels a node's modifiers from the outermost inward, then drawContent draws the node itself and
 * goes back to drawNode for its children. Effects that need finished pixels, such as opacity,
 * masks, shadows and shaders, first draw what they wrap into a group or a separate image. Frames,
 * environments and decorations are read from the nodes, so layout has to have filled them before
 * drawing. Pixels edited directly are premultiplied 32-bit words with alpha in the top byte, while
 * Bitmap holds straight RGBA bytes.
 */
#include "platform/ui/Draw.hpp"

#include "platform/ui/Assets.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/StyleKeys.hpp"
#include "platform/ui/TextLayout.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <cstring>
#include <functional>
#include <memory>

namespace platform::ui {
namespace {

namespace m = modifiers;
using tree::Node;

using render::applyPath;

void setColor(cairo_t* cr, const RGBA& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Lets a unique_ptr own a surface, so it is released on each return path.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo has no sweep gradient: the colours are worked out per device pixel
// over `rect` (with a margin for strokes that reach outside it) and painted
// as an image source.
void setAngularSource(cairo_t* cr, const AngularGradient& g, ColorScheme scheme, Rect rect) {
    // Sends a unit vector along each axis through the current matrix. The lengths of the results
    // are the device pixels per user unit, and they stay right under rotation.
    double sx = 1, sy = 0, ux = 0, uy = 1;
    cairo_user_to_device_distance(cr, &sx, &sy);
    cairo_user_to_device_distance(cr, &ux, &uy);
    // The lower limit keeps the divisions by the scale below from dividing by zero.
    const double scaleX = std::max(1e-3, std::hypot(sx, sy)), scaleY = std::max(1e-3, std::hypot(ux, uy));
    constexpr double margin = 8;
    Rect area = rect.insetBy(-margin, -margin);
    // At least one pixel each way, so that a tiny area still gives a usable image.
    const int w = std::max(1, int(std::ceil(area.width * scaleX))), h = std::max(1, int(std::ceil(area.height * scaleY)));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The centre is a fraction of the shape's own rectangle, not of the enlarged area, so the
    // margin does not shift it.
    const double cx = rect.x + g.center.x * rect.width, cy = rect.y + g.center.y * rect.height;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        // Half a pixel is added to sample at pixel centres.
        const double py = area.y + (y + 0.5) / scaleY;
        for (int x = 0; x < w; ++x) {
            const double px = area.x + (x + 0.5) / scaleX;
            // With y pointing down, atan2 grows clockwise on screen, as the gradient's angles do.
            // It answers -pi to pi; colorAt wraps negative angles.
            RGBA c = g.colorAt(Angle{std::atan2(py - cy, px - cx)}, scheme);
            const double a = std::clamp(c.a, 0.0, 1.0) * 255;
            auto channel = [a](double v) { return std::uint32_t(std::clamp(v, 0.0, 1.0) * a + 0.5); };
            // Channels are scaled by alpha because ARGB32 is premultiplied. Opaque red at alpha
            // 0.5 gives 127.5, rounded to 128 in both the alpha and the red byte.
            row[x] = (std::uint32_t(a + 0.5) << 24) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    }
    // Cairo has to be told that pixels were written behind its back, or it may go on using an
    // older copy.
    cairo_surface_mark_dirty(surface.get());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
    // A pattern's matrix maps user space to the image, the reverse of drawing. The translation
    // added last applies first: area.x goes to pixel 0, and one user unit further goes to pixel
    // scaleX.
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, scaleX, scaleY);
    cairo_matrix_translate(&matrix, -area.x, -area.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the pattern, and the pattern one to the surface, so
    // both local references can be dropped here.
    cairo_pattern_destroy(pattern);
}

// `rect` is the box that gradient points are fractions of. Once colour and angular are ruled out,
// the variant can only hold a linear gradient, so gradient() is not null below.
void setSource(cairo_t* cr, const ShapeStyle& style, ColorScheme scheme, Rect rect) {
    if (auto c = style.color()) return setColor(cr, c->resolve(scheme));
    if (auto angular = style.angularGradient()) return setAngularSource(cr, *angular, scheme, rect);
    const auto& g = *style.gradient();
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(rect.x + g.startPoint.x * rect.width, rect.y + g.startPoint.y * rect.height,
                                    rect.x + g.endPoint.x * rect.width, rect.y + g.endPoint.y * rect.height);
    for (const auto& stop : g.stops) {
        RGBA c = stop.color.resolve(scheme);
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// Sets each stroke property, so nothing carries over from an earlier stroke. An empty dash list is
// passed as a count of zero, which turns dashing off.
void applyStrokeStyle(cairo_t* cr, const StrokeStyle& s) {
    cairo_set_line_width(cr, s.lineWidth);
    cairo_set_line_cap(cr, s.lineCap == LineCap::round ? CAIRO_LINE_CAP_ROUND
                           : s.lineCap == LineCap::square ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.lineJoin == LineJoin::round ? CAIRO_LINE_JOIN_ROUND
                            : s.lineJoin == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, s.miterLimit);
    cairo_set_dash(cr, s.dash.empty() ? nullptr : s.dash.data(), int(s.dash.size()), s.dashPhase);
}

// Three box blurs of the alpha channel approximate a gaussian of `sigma` pixels.
void blurAlpha(std::vector<float>& alpha, int w, int h, double sigma) {
    // A blur this small would not be visible, so the mask is left sharp.
    if (sigma <= 0.1) return;
    // Derives the box width from the wanted variance, shared among three passes. For sigma 4:
    // sqrt(64 + 1) is about 8.06, minus 1 and halved is 3.53, rounded to a radius of 4 and so a
    // window of 9 pixels.
    int radius = std::max(1, int(std::round((std::sqrt(12 * sigma * sigma / 3 + 1) - 1) / 2)));
    std::vector<float> tmp(alpha.size());
    // One routine serves both directions: the accessors swap the roles of line and position.
    // Source and destination must differ, because the running sum still reads source pixels that
    // have already been output.
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        int lines = horizontal ? h : w, length = horizontal ? w : h;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) -> float& { return horizontal ? src[line * w + i] : src[i * w + line]; };
            auto out = [&](int i) -> float& { return horizontal ? dst[line * w + i] : dst[i * w + line]; };
            double sum = 0;
            // Fills the window around the first pixel. Positions outside the line count as
            // transparent.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? at(i) : 0;
            for (int i = 0; i < length; ++i) {
                // Divides by the full window even near the ends, so the shadow fades towards the
                // image's border.
                out(i) = float(sum / (2 * radius + 1));
                // Slides the window by adding the pixel that enters and dropping the one that
                // leaves, so the cost does not grow with the radius.
                int add = i + radius + 1, drop = i - radius;
                if (add < length) sum += at(add);
                if (drop >= 0) sum -= at(drop);
            }
        }
    };
    // Each round goes across into `tmp` and down back into `alpha`, so the result ends in the
    // caller's vector.
    for (int k = 0; k < 3; ++k) {
        pass(alpha, tmp, true);
        pass(tmp, alpha, false);
    }
}

// Draws `content` off screen, then its blurred, offset silhouette in
// `color`, then the content over it.
void drawWithShadow(cairo_t* cr, const std::function<void(cairo_t*)>& content, RGBA color, double radius, double dx, double dy) {
    // The size is read from the context's target, which must be an image surface. The layer has
    // the same size, so its pixels match the target's one to one.
    cairo_surface_t* target = cairo_get_target(cr);
    int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    SurfacePtr layer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* off = cairo_create(layer.get());
    // With the same matrix, the content lands on the same device pixels as if drawn directly.
    cairo_set_matrix(off, &matrix);
    // The content is drawn once, and the result serves both as the silhouette and as the picture
    // on top.
    content(off);
    cairo_destroy(off);
    cairo_surface_flush(layer.get());

    // A fully transparent shadow skips the blur; the content is still painted below.
    if (color.a > 0) {
        // The square root of the determinant's size is the average scale: 2 for a doubled context,
        // 1 for a plain rotation.
        double scale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
        std::vector<float> alpha(std::size_t(w) * h);
        const unsigned char* data = cairo_image_surface_get_data(layer.get());
        int stride = cairo_image_surface_get_stride(layer.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t px;
                std::memcpy(&px, data + y * stride + x * 4, 4);
                alpha[std::size_t(y) * w + x] = float(px >> 24) / 255.f;
            }
        // Sigma is half the shadow radius, in device pixels: a radius of 8 at scale 2 gives 8.
        blurAlpha(alpha, w, h, radius / 2 * scale);
        SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
        cairo_surface_flush(mask.get());
        unsigned char* mdata = cairo_image_surface_get_data(mask.get());
        int mstride = cairo_image_surface_get_stride(mask.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mdata[y * mstride + x] = (unsigned char)std::lround(std::clamp(alpha[std::size_t(y) * w + x], 0.f, 1.f) * 255);
        cairo_surface_mark_dirty(mask.get());
        // Only the linear part of the matrix is applied, because the offset is a distance and must
        // not pick up the translation.
        double ddx = matrix.xx * dx + matrix.xy * dy, ddy = matrix.yx * dx + matrix.yy * dy;
        cairo_save(cr);
        // The mask is already in device pixels, so the current matrix must not apply a second
        // time.
        cairo_identity_matrix(cr);
        setColor(cr, color);
        cairo_mask_surface(cr, mask.get(), ddx, ddy);
        cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Declared ahead because drawing is mutually recursive: drawToggle and drawContent call it, and it
// leads back to them.
void drawNode(cairo_t* cr, Node& node);

void drawSymbol(cairo_t* cr, const std::string& name, Rect box, const ShapeStyle& style, ColorScheme scheme) {
    // Symbols measure radii and strokes by the width, so they are drawn in the largest centred
    // square. A box of 40 by 20 gives a side of 20, inset 10 from the left.
    double side = std::min(box.width, box.height);
    Rect square{box.midX() - side / 2, box.midY() - side / 2, side, side};
    // The group isolates the symbol. Without it, a knockout would also erase whatever was already
    // drawn behind.
    cairo_push_group(cr);
    for (const auto& outline : systemSymbolOutlines(name, square)) {
        applyPath(cr, outline.path);
        cairo_set_operator(cr, outline.knockout ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
        setSource(cr, style, scheme, square);
        // Replaces the style set just above: DEST_OUT removes by the source's alpha, so a
        // translucent style would cut only part way.
        if (outline.knockout) cairo_set_source_rgba(cr, 0, 0, 0, 1);
        if (outline.stroked) {
            // Strokes are at least half a unit wide, so small symbols keep their lines; 0.12 at a
            // side of 16 gives 1.92.
            cairo_set_line_width(cr, std::max(0.5, outline.strokeWidthFraction * side));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    // Popping the group also restores the state saved by the push, so the knockout operator does
    // not affect the paint below.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void paintAsset(cairo_t* cr, const ImageAsset& asset, Rect rect, bool templated, const ShapeStyle& foreground,
                ColorScheme scheme) {
    // A symbol name takes precedence over the PNG, the layers and the handler, and does not use
    // the asset's size.
    if (!asset.symbolName.empty()) {
        drawSymbol(cr, asset.symbolName, rect, templated ? foreground : ShapeStyle(Color::black()), scheme);
        return;
    }
    // Both sides must be positive, since they are divisors below. Writing the test as a negated
    // comparison also rejects NaN.
    if (!(asset.size.width > 0 && asset.size.height > 0) || rect.isEmpty()) return;
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    // From here on, coordinates are the asset's own points. Each axis scales by itself, so a
    // rectangle of other proportions stretches the picture.
    cairo_scale(cr, rect.width / asset.size.width, rect.height / asset.size.height);
    // Collecting everything in a group makes it possible to use only its alpha for a template, or
    // to drop it when the handler fails.
    cairo_push_group(cr);
    if (!asset.pngFile.empty()) {
        SurfacePtr png(cairo_image_surface_create_from_png(asset.pngFile.c_str()));
        // A file that cannot be read leaves a surface in an error state. It is skipped, and the
        // layers and handler still draw.
        if (cairo_surface_status(png.get()) == CAIRO_STATUS_SUCCESS) {
            int pw = cairo_image_surface_get_width(png.get()), ph = cairo_image_surface_get_height(png.get());
            cairo_save(cr);
            // Fits the PNG's pixels to the asset's size: a file 64 pixels wide for 32 points is
            // drawn at 0.5.
            cairo_scale(cr, asset.size.width / pw, asset.size.height / ph);
            cairo_set_source_surface(cr, png.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    for (const auto& layer : asset.layers) {
        applyPath(cr, layer.path);
        setColor(cr, layer.color);
        if (layer.strokeWidth) {
            cairo_set_line_width(cr, *layer.strokeWidth);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    bool drawn = true;
    if (asset.drawingHandler) {
        // Undoes changes the handler makes to the context's state, such as its matrix or clip.
        cairo_save(cr);
        DrawingContext context(cr, scheme);
        drawn = asset.drawingHandler(context, {0, 0, asset.size.width, asset.size.height});
        cairo_restore(cr);
    }
    // Popped before `drawn` is looked at, so that the push is matched even when the handler fails.
    cairo_pattern_t* group = cairo_pop_group(cr);
    if (!drawn) {
        // A handler that fails draws nothing at all.
    } else if (templated) {
        // The context is still scaled, so a gradient's box is given in the asset's points and not
        // as `rect`.
        setSource(cr, foreground, scheme, {0, 0, asset.size.width, asset.size.height});
        // Only the group's alpha counts here; its own colours are replaced by the foreground.
        cairo_mask(cr, group);
    } else {
        cairo_set_source(cr, group);
        cairo_paint(cr);
    }
    cairo_pattern_destroy(group);
    cairo_restore(cr);
}

// A rendering mode set on the view wins; without one, the asset's own flag decides.
void drawAsset(cairo_t* cr, const Node& node, const ImageAsset& asset, Rect rect) {
    const auto& image = node.props<props::Image>();
    bool templated = image.renderingMode ? *image.renderingMode == ImageRenderingMode::templated : asset.isTemplate;
    paintAsset(cr, asset, rect, templated, node.env->resolvedForeground(), node.env->colorScheme);
}

void drawProgress(cairo_t* cr, const Node& node) {
    const auto& progress = node.props<props::Progress>();
    Rect r = node.content;
    ColorScheme scheme = node.env->colorScheme;
    auto style = node.env->get(progressViewStyleKey());
    // The automatic style draws a bar when there is a value to show and a ring otherwise.
    bool linear = style == ProgressViewStyle::linear || (style == ProgressViewStyle::automatic && progress.value);
    if (linear) {
        applyPath(cr, Shape::capsule().path(r));
        setColor(cr, Color::separator().resolve(scheme));
        cairo_fill(cr);
        // A value of 30 out of 120 fills a quarter. With no value, or a total that is not
        // positive, a fixed 0.3 stands in, which also avoids the division.
        double fraction = progress.value && progress.total > 0 ? std::clamp(*progress.value / progress.total, 0.0, 1.0) : 0.3;
        applyPath(cr, Shape::capsule().path({r.x, r.y, r.width * fraction, r.height}));
        setColor(cr, Color::accent().resolve(scheme));
        cairo_fill(cr);
        return;
    }
    double side = std::min(r.width, r.height);
    double width = std::max(1.5, side / 10);
    Path arc;
    // Without a usable value the arc covers a fixed three quarters of the circle.
    double end = progress.value && progress.total > 0 ? std::clamp(*progress.value / progress.total, 0.0, 1.0) : 0.75;
    // The radius leaves room for the stroke: a side of 20 gives a width of 2 and a radius of 8, so
    // the outer edge is at 9. The start at -90 degrees is the top.
    arc.addArc(r.center(), side / 2 - width, Angle::degrees(-90), Angle::degrees(-90 + 360 * end), false);
    applyPath(cr, arc);
    setColor(cr, Color::secondary().resolve(scheme));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawToggle(cairo_t* cr, Node& node) {
    // A toggle node must have a first child. It is drawn before the control and outside the dimmed
    // group.
    drawNode(cr, *node.children.front());
    bool on = node.props<props::Toggle>().isOn.get();
    ColorScheme scheme = node.env->colorScheme;
    Rect r = node.content;
    bool switchStyle = node.env->get(toggleStyleKey()) == ToggleStyle::switchStyle;
    cairo_save(cr);
    // A disabled control is drawn into a group and faded as a whole; fading each part would let
    // the track show through the knob. The pop below tests the same condition, so the pair stays
    // matched.
    if (!node.env->isEnabled) cairo_push_group(cr);
    if (switchStyle) {
        // The switch is 32 by 18, at the right edge and centred vertically.
        Rect track{r.maxX() - 32, r.midY() - 9, 32, 18};
        applyPath(cr, Shape::capsule().path(track));
        setColor(cr, on ? Color::accent().resolve(scheme) : Color::separator().opacity(2).resolve(scheme));
        cairo_fill(cr);
        // The knob is 16 wide and keeps 1 unit from either end: on, it starts 17 before the right
        // edge; off, 1 after the left.
        double knobX = on ? track.maxX() - 17 : track.x + 1;
        applyPath(cr, Shape::circle().path({knobX, track.y + 1, 16, 16}));
        setColor(cr, RGBA{1, 1, 1, 1});
        cairo_fill(cr);
    } else {
        Rect box{r.x, r.midY() - 7, 14, 14};
        applyPath(cr, Shape::roundedRectangle(3).path(box));
        setColor(cr, on ? Color::accent().resolve(scheme) : Color::controlBackground().resolve(scheme));
        // Keeps the path, which the border stroke below uses again.
        cairo_fill_preserve(cr);
        setColor(cr, Color::separator().opacity(3).resolve(scheme));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (on) drawSymbol(cr, "checkmark", box.insetBy(2, 2), ShapeStyle(Color::whiteColor()), scheme);
    }
    if (!node.env->isEnabled) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
    }
    cairo_restore(cr);
}

void drawContent(cairo_t* cr, Node& node) {
    ColorScheme scheme = node.env->colorScheme;
    Rect r = node.content;
    switch (node.kind) {
    case ViewKind::vstack:
    case ViewKind::hstack:
    case ViewKind::zstack:
        // Children are drawn in order, so later ones cover earlier ones.
        for (auto& child : node.children) drawNode(cr, *child);
        break;
    case ViewKind::text: text::draw(cr, node.props<props::Text>().text, *node.env, r); break;
    case ViewKind::image: {
        const auto& image = node.props<props::Image>();
        // A system symbol comes first, then an asset carried by the view, then a lookup by name.
        // If the lookup answers none, nothing is drawn.
        if (image.isSystem) {
            drawSymbol(cr, image.name, r, node.env->resolvedForeground(), scheme);
        } else if (image.asset) {
            drawAsset(cr, node, *image.asset, r);
        } else if (auto asset = resolveAssetImage(image.name)) {
            drawAsset(cr, node, *asset, r);
        }
        break;
    }
    case ViewKind::shape: {
        const auto& s = node.props<props::ShapeFill>();
        Path path = s.shape.path(r);
        // An explicit fill wins over the foreground. With neither, the inside is left empty and
        // only a stroke can show.
        if (s.fill || s.useForeground) {
            applyPath(cr, path);
            setSource(cr, s.fill.value_or(node.env->resolvedForeground()), scheme, r);
            cairo_fill(cr);
        }
        if (s.stroke && s.strokeStyle.lineWidth > 0) {
            // cairo_fill consumed the path, so it is set again. The stroke comes second and lies
            // over the fill's edge.
            applyPath(cr, path);
            setSource(cr, *s.stroke, scheme, r);
            applyStrokeStyle(cr, s.strokeStyle);
            cairo_stroke(cr);
        }
        break;
    }
    case ViewKind::color:
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        setSource(cr, node.props<props::Paint>().style, scheme, r);
        cairo_fill(cr);
        break;
    case ViewKind::divider:
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        setColor(cr, Color::separator().resolve(scheme));
        cairo_fill(cr);
        break;
    case ViewKind::button:
    case ViewKind::link:
    case ViewKind::menu: drawNode(cr, *node.children.front()); break;
    case ViewKind::toggle: drawToggle(cr, node); break;
    case ViewKind::scrollView:
        // A Cairo clip can only shrink, so restoring the saved state is what lifts it again after
        // the child is drawn.
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        drawNode(cr, *node.children.front());
        cairo_restore(cr);
        break;
    case ViewKind::progressView: drawProgress(cr, node); break;
    case ViewKind::platformView:
        if (node.platformView) {
            // State the hosted view changes on the context ends here and does not reach its
            // siblings.
            cairo_save(cr);
            DrawingContext context(cr, scheme);
            node.platformView->drawHosted(context, r);
            cairo_restore(cr);
        }
        break;
    default: break;
    }
}

// Moves the pixels of a popped group towards their luminance (Rec. 709
// weights); premultiplied channels mix the same way as straight ones.
void desaturate(cairo_pattern_t* group, double amount) {
    // The pixels are edited in place, which needs an image surface. For any other kind the group
    // is left in full colour.
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(group, &surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t px = row[x];
            const double r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Full red, 255, has a luminance of about 54. An amount of 1 gives 54 in all channels;
            // 0.5 gives about 155 for red and 27 for the others.
            const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            auto mix = [&](double c) { return std::uint32_t(std::clamp(c + (luma - c) * amount, 0.0, 255.0) + 0.5); };
            // Alpha is kept. The luminance is a weighted average of the channels, so for amounts
            // from 0 to 1 no channel rises above the alpha that premultiplied pixels allow.
            row[x] = (px & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Draws `inner` into an image of `rect` at the device's scale, runs the
// shader over its pixels and paints the result in its place.
template <class Inner>
void drawWithLayerEffect(cairo_t* cr, Inner&& inner, Rect rect, const Shader& shader) {
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    double scaleX = std::abs(sx), scaleY = scaleX;
    {
        double ux = 0, uy = 1;
        cairo_user_to_device_distance(cr, &ux, &uy);
        scaleY = std::abs(uy);
    }
    // Rounded up, so a partly covered pixel at the right or bottom edge is kept.
    const int w = int(std::ceil(rect.width * scaleX)), h = int(std::ceil(rect.height * scaleY));
    if (w <= 0 || h <= 0) return;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* offscreen = cairo_create(surface.get());
    cairo_scale(offscreen, scaleX, scaleY);
    // Moves the rectangle's corner to pixel 0, which is why the shader's bounds below start at the
    // origin.
    cairo_translate(offscreen, -rect.x, -rect.y);
    inner(offscreen);
    // Drawing has to be finished before the shader reads and rewrites the pixels.
    cairo_destroy(offscreen);
    render::applyShaderToPixels(surface.get(), shader, {0, 0, rect.width, rect.height}, scaleX, scaleY);
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    // Cancels the device scale, so one image pixel covers one device pixel and the result is not
    // resampled to another size.
    cairo_scale(cr, 1 / scaleX, 1 / scaleY);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws modifier number `layer` around everything below it, by recursion with a falling index;
// below zero the node's own content is reached. `layers`, `layerEnv` and `decorations` are read
// with the same index as `mods`, so they have to stay in step.
void drawLayer(cairo_t* cr, Node& node, int layer) {
    if (layer < 0) return drawContent(cr, node);
    const auto& mod = node.mods[layer];
    Rect rect = node.layers[layer];
    // Takes the context as a parameter so that shadows and shaders can send the inner layers to an
    // image of their own.
    auto inner = [&](cairo_t* target) { drawLayer(target, node, layer - 1); };
    if (auto hidden = std::get_if<m::Hidden>(&mod); hidden && hidden->hidden) return;
    if (auto opacity = std::get_if<m::Opacity>(&mod)) {
        // The two ends need no group: nothing to draw, or nothing to fade. In between, the group
        // makes overlapping parts fade as one picture.
        if (opacity->value <= 0) return;
        if (opacity->value >= 1) return inner(cr);
        cairo_push_group(cr);
        inner(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity->value);
        return;
    }
    if (auto gray = std::get_if<m::Grayscale>(&mod)) {
        if (gray->amount <= 0) return inner(cr);
        cairo_push_group(cr);
        inner(cr);
        // Popped as a pattern and not straight to the source, because its pixels are changed
        // first. The pattern is then owned here and must be destroyed.
        cairo_pattern_t* group = cairo_pop_group(cr);
        desaturate(group, gray->amount);
        cairo_set_source(cr, group);
        cairo_paint(cr);
        cairo_pattern_destroy(group);
        return;
    }
    if (auto effect = std::get_if<m::LayerEffect>(&mod)) {
        // An effect that is off, or has no shader function, passes the inner layers through
        // unchanged.
        if (!effect->isEnabled || !effect->shader.function) return inner(cr);
        return drawWithLayerEffect(cr, inner, rect, effect->shader);
    }
    if (std::holds_alternative<m::CompositingGroup>(mod) || std::holds_alternative<m::DrawingGroup>(mod)) {
        cairo_push_group(cr);
        inner(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    if (auto clip = std::get_if<m::ClipShape>(&mod)) {
        cairo_save(cr);
        applyPath(cr, clip->shape.path(rect));
        cairo_clip(cr);
        inner(cr);
        cairo_restore(cr);
        return;
    }
    if (auto shadow = std::get_if<m::Shadow>(&mod)) {
        // The colour scheme is the one in force at this layer, which is not read from the node's
        // own environment.
        drawWithShadow(cr, inner, shadow->color.resolve(node.layerEnv[layer]->colorScheme), shadow->radius, shadow->x, shadow->y);
        return;
    }
    if (auto scale = std::get_if<m::Scale>(&mod)) {
        // Scaled to nothing draws nothing (and a zero scale would break the context's matrix).
        if (scale->scale == 0) return;
        // Scaling happens around the anchor: move it to the origin, scale, move back. With the
        // anchor at (100, 50) and a scale of 2, the point (110, 50) goes to (120, 50).
        double ax = rect.x + rect.width * scale->anchor.x, ay = rect.y + rect.height * scale->anchor.y;
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        cairo_scale(cr, scale->scale, scale->scale);
        cairo_translate(cr, -ax, -ay);
        inner(cr);
        cairo_restore(cr);
        return;
    }
    if (auto rotation = std::get_if<m::Rotation>(&mod)) {
        double ax = rect.x + rect.width * rotation->anchor.x, ay = rect.y + rect.height * rotation->anchor.y;
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        // Cairo turns from the x axis towards the y axis, so with y pointing down a positive angle
        // is clockwise on screen.
        cairo_rotate(cr, rotation->angle.radians);
        cairo_translate(cr, -ax, -ay);
        inner(cr);
        cairo_restore(cr);
        return;
    }
    if (std::holds_alternative<m::Background>(mod)) {
        // A background goes under the inner layers, so it is drawn first; the overlay case below
        // has the opposite order.
        drawNode(cr, *node.decorations[layer]);
        return inner(cr);
    }
    if (std::holds_alternative<m::Overlay>(mod)) {
        inner(cr);
        return drawNode(cr, *node.decorations[layer]);
    }
    if (std::holds_alternative<m::Mask>(mod)) {
        // Content and mask are rendered to separate groups, then the content is painted through
        // the mask's alpha. The mask's colours have no effect.
        cairo_push_group(cr);
        inner(cr);
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        drawNode(cr, *node.decorations[layer]);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
        cairo_pattern_destroy(content);
        return;
    }
    // Modifiers with no drawing of their own end up here and just pass on to the next layer
    // inward.
    inner(cr);
}

void drawNode(cairo_t* cr, Node& node) {
    // Such a node is skipped together with its modifiers and its children.
    if (node.inMenu) return;
    // The last modifier is the outermost. A node without modifiers starts at -1 and goes straight
    // to its content.
    drawLayer(cr, node, int(node.mods.size()) - 1);
}

// Kept for the life of the program and shared by the hit tests. One pixel is enough, because a
// fill test looks at the path and not at the surface.
cairo_t* scratchContext() {
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = cairo_create(surface);
    return cr;
}

// Cairo may hand over the PNG in several pieces, so each one is appended to the vector passed as
// the closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

SurfacePtr surfaceFrom(const Bitmap& bitmap) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint8_t* p = &bitmap.pixels[(std::size_t(y) * bitmap.width + x) * 4];
            // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            // bitmapOf does the reverse.
            auto pre = [&](std::uint8_t c) { return std::uint32_t((c * p[3] + 127) / 255); };
            std::uint32_t px = (std::uint32_t(p[3]) << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

// release() hands the surface to the caller, who has to destroy it.
cairo_surface_t* render::surfaceOf(const Bitmap& bitmap) { return surfaceFrom(bitmap).release(); }

// Tests the shape's filled outline, not its bounding rectangle, so a point in a cut-off corner is
// outside. An empty rectangle contains nothing.
bool tree::shapeContains(const Shape& shape, Rect rect, Point point) {
    if (rect.isEmpty()) return false;
    cairo_t* cr = scratchContext();
    applyPath(cr, shape.path(rect));
    bool inside = cairo_in_fill(cr, point.x, point.y);
    // Leaves the shared context without a path for its next user.
    cairo_new_path(cr);
    return inside;
}

Bitmap render::drawTree(tree::Node& root, Size size, double scale) {
    // Rounds up and allows at least one pixel: a width of 100.2 at scale 2 gives 201.
    int w = std::max(1, int(std::ceil(size.width * scale))), h = std::max(1, int(std::ceil(size.height * scale)));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    drawNode(cr, root);
    // The context is finished before the surface's pixels are read.
    cairo_destroy(cr);
    return bitmapOf(surface.get());
}

// Draws the asset in its own colours: the template flag is not consulted here.
void render::drawImageAsset(cairo_t* cr, const ImageAsset& asset, Rect rect, ColorScheme scheme) {
    paintAsset(cr, asset, rect, false, ShapeStyle(Color::black()), scheme);
}

// Runs the shader once per pixel, in place. Each call gets only that pixel's colour and position,
// so the order of the pixels does not matter to this loop.
void render::applyShaderToPixels(cairo_surface_t* surface, const Shader& shader, Rect bounds, double scaleX, double scaleY) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Resolved once for the whole surface. The span refers to this local vector, which has to live
    // until the loop ends.
    const auto arguments = shader.resolvedArguments(bounds);
    const std::span<const ShaderValue> args(arguments);
    const auto& body = shader.function.body;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const double py = (y + 0.5) / scaleY;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t px = row[x];
            const std::uint32_t alpha = px >> 24;
            // Surfaces hold premultiplied pixels; the function sees straight colour.
            const double unpremultiply = alpha ? 1.0 / alpha : 0.0;
            // Channel and alpha are both on the 0 to 255 scale, so their quotient is already 0 to
            // 1: 64 at alpha 128 gives 0.5. A pixel with zero alpha is passed as transparent
            // black.
            RGBA color{std::min(1.0, ((px >> 16) & 0xFF) * unpremultiply), std::min(1.0, ((px >> 8) & 0xFF) * unpremultiply),
                       std::min(1.0, (px & 0xFF) * unpremultiply), alpha / 255.0};
            const RGBA out = body(Point{(x + 0.5) / scaleX, py}, color, args);
            // The function may return values outside 0 to 1. They are limited before packing, so
            // no channel can spill into its neighbour's byte.
            const double oa = std::clamp(out.a, 0.0, 1.0);
            const double premultiply = oa * 255;
            auto channel = [premultiply](double c) { return std::uint32_t(std::clamp(c, 0.0, 1.0) * premultiply + 0.5); };
            row[x] = (std::uint32_t(premultiply + 0.5) << 24) | (channel(out.r) << 16) | (channel(out.g) << 8) | channel(out.b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Copies the pixels out, so the bitmap does not depend on the surface afterwards.
Bitmap render::bitmapOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    Bitmap bitmap;
    bitmap.width = w;
    bitmap.height = h;
    bitmap.pixels.resize(std::size_t(w) * h * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            std::uint8_t a = px >> 24;
            // Undoes the premultiplication with rounding, and gives 0 where alpha is 0.
            // Translucent colours may not survive a round trip exactly: 200 at alpha 128 is stored
            // as 100 and comes back as 199.
            auto un = [&](std::uint32_t c) { return std::uint8_t(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            std::uint8_t* out = &bitmap.pixels[(std::size_t(y) * w + x) * 4];
            out[0] = un((px >> 16) & 0xFF);
            out[1] = un((px >> 8) & 0xFF);
            out[2] = un(px & 0xFF);
            out[3] = a;
        }
    return bitmap;
}

void render::applyPath(cairo_t* cr, const Path& path) {
    // Replaces any path left on the context, so callers need not clear it first.
    cairo_new_path(cr);
    for (const auto& e : path.elements()) {
        switch (e.type) {
        case Path::Element::Type::move: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
        case Path::Element::Type::line: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
        case Path::Element::Type::curve:
            // The first two points are the control points and the third is the end.
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
            break;
        case Path::Element::Type::close: cairo_close_path(cr); break;
        }
    }
}

Bitmap::Pixel Bitmap::at(int x, int y) const {
    // Coordinates outside the bitmap give a default pixel instead of reading past the vector.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<std::uint8_t> Bitmap::pngData() const {
    std::vector<std::uint8_t> out;
    // A bitmap without area gives an empty vector; no PNG is written for it.
    if (width <= 0 || height <= 0) return out;
    auto surface = surfaceFrom(*this);
    cairo_surface_write_to_png_stream(surface.get(), appendBytes, &out);
    return out;
}

bool Bitmap::writePNG(const std::string& path) const {
    // False covers both a bitmap without area, for which no file is created, and a write that
    // Cairo reports as failed.
    if (width <= 0 || height <= 0) return false;
    auto surface = surfaceFrom(*this);
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::ui
