/*
 * Paints a picture of a desktop with cairo: the windows of running applications from the
 * accessibility-style node tree, the program's own windows from their views and layers, and a menu
 * bar strip. All of it goes through one cairo context whose user space is global desktop
 * coordinates with the origin at the top left, so AppKit-style rectangles, measured from the
 * bottom left, are flipped before they are drawn. Nothing is depth-sorted by cairo: later paint
 * covers earlier paint, so each pass works back to front, and the order in which a caller invokes
 * the public passes decides what lies on top. The canvas either owns an image surface, which can
 * be read back as a bitmap, or draws into a context borrowed from the caller.
 */
#include "platform/desktop/DesktopDrawing.hpp"

#include "platform/appkit/Application.hpp"
#include "platform/appkit/EmitterDrawing.hpp"
#include "platform/appkit/EmitterLayer.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Image.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/PrivacyAccess.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/ui/Draw.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::desktop {

namespace {

// Used for other applications' windows, which are drawn from a frame alone; the program's own
// windows take their title row height from appkit::Window instead.
constexpr double kTitleBarHeight = 28;
constexpr double kTitleFontSize = 13;

// Rectangles that don't meet give a zero size rather than a negative one: spans 0 to 10 and 20 to
// 30 give left 20, right 10 and so width 0.
Rect intersection(const Rect& a, const Rect& b) {
    const double left = std::max(a.minX(), b.minX()), top = std::max(a.minY(), b.minY());
    const double right = std::min(a.maxX(), b.maxX()), bottom = std::min(a.maxY(), b.maxY());
    return Rect(left, top, std::max(0.0, right - left), std::max(0.0, bottom - top));
}

// A rounded rectangle as the current path's new sub-path.
void roundedRectPath(cairo_t* cr, const Rect& rect, double radius) {
    // Starting a new sub-path keeps cairo from joining the previous current point to the first
    // arc. Each later arc is joined to the one before by a straight line, which forms the sides;
    // closing adds the top edge. With y pointing down, the angles run clockwise from the top right
    // corner. The radius must not exceed half the shorter side, or the corners overlap.
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - radius, rect.minY() + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, rect.maxX() - radius, rect.maxY() - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, rect.minX() + radius, rect.maxY() - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, rect.minX() + radius, rect.minY() + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Leaves the colour set as the context's source and the path empty, so callers set their own
// source again before they stroke or fill.
void fillRect(cairo_t* cr, const Rect& rect, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_fill(cr);
}

// `text` centred in `cell` at the font size, in dark grey.
void drawString(cairo_t* cr, const std::string& text, const Rect& cell, double fontSize) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Open Sans");
    // An absolute size is in user units times PANGO_SCALE, so 13 means 13 canvas units whatever
    // font resolution is configured.
    pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
    // Text 40 wide in a cell from 0 to 100 starts at 30. Text wider than the cell gets a negative
    // offset and spills out evenly on both sides, since nothing here clips or shortens it.
    cairo_move_to(cr, cell.minX() + (cell.width() - width) / 2, cell.minY() + (cell.height() - height) / 2);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// The selected characters of a text element, on the system's selection colour.
void fillSelection(cairo_t* cr, const Node& node, const TextLayout& layout) {
    if (!node.selection || node.selection->length <= 0) return;
    // Both ends are clamped to the text: with 10 characters, location 7 and length 6, the end is
    // min(10, 13) and characters 7, 8 and 9 are filled. A location of -2 with length 5 fills 0, 1
    // and 2. A character for which the layout has no rectangle is skipped.
    const std::int64_t end = std::min(layout.length(), node.selection->location + node.selection->length);
    for (std::int64_t index = std::max<std::int64_t>(0, node.selection->location); index < end; ++index) {
        if (const auto cell = layout.characterRect(index)) fillRect(cr, *cell, 0.70, 0.84, 1.0);
    }
}

// A missing or non-boolean AXMinimized counts as not minimized. The frame test is also the
// precondition of drawApplicationWindow, which dereferences the frame unchecked.
bool isVisibleWindow(const Node& window) {
    const AttributeValue* minimized = window.attribute("AXMinimized");
    return window.frame && !(minimized && minimized->get<bool>() && *minimized->get<bool>());
}

}  // namespace

// cr_ is created from surface_, so surface_ has to be declared before it in the class, as members
// are initialised in declaration order. Sizes round up so that a fractional last row or column
// still gets a pixel.
DesktopCanvas::DesktopCanvas(Rect region, double scale)
    : region_(region),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(region.width() * scale)),
                                          static_cast<int>(std::ceil(region.height() * scale)))),
      cr_(cairo_create(surface_)) {
    // Cairo applies the later transformation to points first, so a point is moved to the region's
    // origin and then scaled: with origin (100, 50) and scale 2, point (110, 60) lands on pixel
    // (20, 20). Swapping the calls would shift by unscaled pixels.
    cairo_scale(cr_, scale, scale);
    cairo_translate(cr_, -region.minX(), -region.minY());
    fillRect(cr_, region, 0.80, 0.84, 0.89);
}

// Borrows the caller's context: it takes its own reference and saves the state, which the
// destructor restores. The scale is stored but not applied to the context; it sets line widths and
// the resolution at which hosted views are rendered. The null surface_ marks this mode for the
// destructor and bitmap().
DesktopCanvas::DesktopCanvas(cairo_t* cr, Rect region, double scale)
    : region_(region), scale_(scale), surface_(nullptr), cr_(cairo_reference(cr)) {
    cairo_save(cr_);
    cairo_translate(cr_, -region.minX(), -region.minY());
    fillRect(cr_, region, 0.80, 0.84, 0.89);
}

DesktopCanvas::~DesktopCanvas() {
    // The restore pairs with the save in the borrowing constructor and must come before the
    // reference is dropped. Any save or group opened while drawing has to be closed by then, or
    // this would restore the wrong state.
    if (!surface_) cairo_restore(cr_);
    cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

void DesktopCanvas::drawApplications(const Desktop& desktop) {
    std::vector<ProcessId> backToFront;
    const auto frontmost = desktop.frontmostApplication();
    for (const auto& application : desktop.runningApplications()) {
        // Without a frontmost application the comparison with the empty optional holds for each
        // pid, so all of them are kept in the order listed. Otherwise the frontmost one is held
        // back and appended last, to be painted over the rest.
        if (application.pid != frontmost) backToFront.push_back(application.pid);
    }
    if (frontmost) backToFront.push_back(*frontmost);
    for (const ProcessId pid : backToFront) {
        const auto running = desktop.runningApplication(pid);
        if (running && running->isHidden()) continue;
        // An application lists its windows front to back.
        const auto windows = desktop.windows(pid);
        for (auto id = windows.rbegin(); id != windows.rend(); ++id) {
            if (const auto window = desktop.node(*id); window && isVisibleWindow(*window)) {
                drawApplicationWindow(desktop, *window);
            }
        }
    }
}

void DesktopCanvas::drawApplicationWindow(const Desktop& desktop, const Node& window) {
    const Rect frame = *window.frame;
    fillRect(cr_, frame, 1, 1, 1);
    // A window shorter than the title bar gets a bar of its own height: at 20 high the bar is 20,
    // not 28, so it stays inside the frame.
    const Rect titleBar(frame.minX(), frame.minY(), frame.width(), std::min(kTitleBarHeight, frame.height()));
    fillRect(cr_, titleBar, 0.93, 0.93, 0.94);
    if (const auto* title = window.attribute("AXTitle"); title && title->text()) {
        drawString(cr_, foundation::toUtf8(*title->text()), titleBar, kTitleFontSize);
    }
    for (const NodeId child : window.children) {
        if (const auto node = desktop.node(child)) drawElement(desktop, *node, frame);
    }
    // The outline comes after the children so that they can't paint over it. Dividing by the scale
    // makes the line one device pixel wide, for example 0.5 units at scale 2.
    cairo_set_source_rgb(cr_, 0.62, 0.62, 0.65);
    cairo_set_line_width(cr_, 1 / scale_);
    cairo_rectangle(cr_, frame.minX(), frame.minY(), frame.width(), frame.height());
    cairo_stroke(cr_);
}

// Walks the tree depth first, painting a node before its children. The clip narrows with each
// nested scroll area: a clip spanning 0 to 100 and an area spanning 50 to 200 leave 50 to 100 for
// what lies inside. Other elements, and scroll areas without a frame, pass the clip on unchanged.
void DesktopCanvas::drawElement(const Desktop& desktop, const Node& node, const Rect& clip) {
    // A scroll area shows only what lies inside it.
    const Rect inner = node.role() == "AXScrollArea" && node.frame ? intersection(clip, *node.frame) : clip;
    if (node.role() == "AXScrollBar" && node.frame) fillRect(cr_, intersection(inner, *node.frame), 0.90, 0.90, 0.91);
    if (node.text()) drawText(desktop, node, inner);
    // The trust state is asked for at each draw rather than read from the node, so the switch
    // shows the state at that moment.
    if (node.trustSwitch && node.frame) drawSwitch(*node.frame, foundation::PrivacyAccess::isAccessibilityTrusted());
    for (const NodeId child : node.children) {
        if (const auto childNode = desktop.node(child)) drawElement(desktop, *childNode, inner);
    }
}

void DesktopCanvas::drawSwitch(const Rect& frame, bool on) {
    // A rounded track, blue when on, with its white knob at the end it points to.
    const double radius = frame.height() / 2;
    cairo_new_sub_path(cr_);
    // The two half circles are joined by cairo's connecting line at the bottom and by the closing
    // line at the top. For a 40 by 20 frame at x 0 the radius is 10, and the knob, of radius 8, is
    // centred at x 30 when on and 10 when off.
    cairo_arc(cr_, frame.maxX() - radius, frame.minY() + radius, radius, -M_PI / 2, M_PI / 2);
    cairo_arc(cr_, frame.minX() + radius, frame.minY() + radius, radius, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr_);
    if (on) cairo_set_source_rgb(cr_, 0.0, 0.48, 1.0);
    else cairo_set_source_rgb(cr_, 0.84, 0.84, 0.86);
    cairo_fill(cr_);
    const double knobX = on ? frame.maxX() - radius : frame.minX() + radius;
    cairo_arc(cr_, knobX, frame.minY() + radius, radius - 2, 0, 2 * M_PI);
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_fill(cr_);
}

void DesktopCanvas::drawText(const Desktop& desktop, const Node& node, const Rect& clip) {
    const auto textLayout = desktop.layout(node.id);
    // The selection behind the glyphs, as the layout places the characters.
    cairo_save(cr_);
    // The save and restore confine this clip to the selection fill. The glyphs get the same
    // rectangle as an argument to the layout's draw.
    cairo_rectangle(cr_, clip.minX(), clip.minY(), clip.width(), clip.height());
    cairo_clip(cr_);
    fillSelection(cr_, node, *textLayout);
    cairo_restore(cr_);
    textLayout->draw(cr_, clip);
}

void DesktopCanvas::drawOwnWindows() {
    auto windows = appkit::Application::shared().orderedWindows();  // front to back
    // Higher levels come first, and the stable sort keeps the front-to-back order among equals.
    // From A (level 0), B (level 3), C (level 0) it makes B, A, C; the reverse loop then paints C,
    // A, B, leaving B on top.
    std::stable_sort(windows.begin(), windows.end(), [](const appkit::Window* a, const appkit::Window* b) {
        return a->level() > b->level();
    });
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) drawWindow(**window);
}

void DesktopCanvas::drawMenuBar() {
    const auto screens = appkit::Screen::screens();
    if (screens.empty()) return;
    // The first screen is taken as the primary one. Its top edge is y 0 in canvas coordinates, so
    // the bar needs no flip.
    const ui::Rect primary = screens.front().frame;
    fillRect(cr_, Rect(primary.x, 0, primary.width, appkit::StatusBar::kThickness), 0.96, 0.96, 0.97);
    cairo_set_source_rgb(cr_, 0.78, 0.78, 0.80);
    cairo_set_line_width(cr_, 1 / scale_);
    cairo_move_to(cr_, primary.x, appkit::StatusBar::kThickness);
    cairo_line_to(cr_, primary.maxX(), appkit::StatusBar::kThickness);
    cairo_stroke(cr_);
}

// Layers the window in a fixed order: background, title bar background, content, then title bar
// controls. Content that reaches under the title bar therefore can't hide the buttons, title or
// toolbar.
void DesktopCanvas::drawWindow(appkit::Window& window) {
    if (!window.isVisible() || !window.contentView()) return;
    const auto screens = appkit::Screen::screens();
    const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height;
    // The content area in global coordinates (top-left origin).
    const ui::Rect content = window.contentRect();
    // Flips the vertical axis around the primary screen's height: on a screen 1000 high, content
    // at y 200 with height 300 has maxY 500, so its top lies 500 below the screen's top.
    const Rect place(content.x, primaryHeight - content.maxY(), content.width, content.height);
    const bool titled = window.styleMask().contains(appkit::WindowStyleMask::titled);
    const ui::Rect outer = window.frame();
    const Rect framePlace(outer.x, primaryHeight - outer.maxY(), outer.width, outer.height);
    // An opaque titled window shows its background where the content leaves it.
    if (const ui::RGBA fill = window.backgroundColor.resolve(ui::ColorScheme::light); titled && window.isOpaque) {
        cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a * window.alphaValue);
        cairo_rectangle(cr_, framePlace.minX(), framePlace.minY(), framePlace.width(), framePlace.height());
        cairo_fill(cr_);
    }
    if (titled) drawTitleBarBackground(window, framePlace);
    drawWindowContent(window, place);
    if (titled) drawTitleBarControls(window, framePlace);
}

void DesktopCanvas::drawWindowContent(appkit::Window& window, const Rect& place) {
    // A translucent window's own background (a popover's material), rounded.
    if (const ui::RGBA fill = window.backgroundColor.resolve(ui::ColorScheme::light); !window.isOpaque && fill.a > 0) {
        constexpr double kRadius = 10;
        roundedRectPath(cr_, place, kRadius);
        // The background is raised to at least 0.97 opacity before the window's alpha applies: a
        // fill alpha of 0.6 becomes 0.97, and a window alpha of 0.5 then gives 0.485. The path is
        // preserved because the stroke below outlines the same shape.
        cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, std::max(fill.a, 0.97) * window.alphaValue);
        cairo_fill_preserve(cr_);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.18 * window.alphaValue);
        cairo_set_line_width(cr_, 1 / scale_);
        cairo_stroke(cr_);
    }
    auto* hosting = dynamic_cast<appkit::HostingView*>(window.contentView());
    if (!hosting) {
        cairo_save(cr_);
        // The views are collected in a group so that the window's alpha applies once to the
        // finished picture. Applied to each view, it would let covered views show through those
        // above them.
        cairo_push_group(cr_);
        drawPlainView(*window.contentView(), place);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, window.alphaValue);
        cairo_restore(cr_);
        return;
    }
    // The bitmap has scale_ pixels per unit, so the context is scaled down by the same factor
    // below. At scale 2 a 100-unit view is 200 pixels wide and is painted across 100 units again,
    // without losing detail.
    const ui::Bitmap pixels = hosting->host().render(scale_);
    cairo_surface_t* image = ui::render::surfaceOf(pixels);
    cairo_save(cr_);
    cairo_translate(cr_, place.minX(), place.minY());
    cairo_scale(cr_, 1 / scale_, 1 / scale_);
    // A window without a background of its own casts the shadow of what it
    // draws, so that a white card shows over a white window.
    if (window.hasShadow && !window.isOpaque && window.backgroundColor.resolve(ui::ColorScheme::light).a == 0) {
        // Offsets are in bitmap pixels because the context is scaled down here. At scale 2 the
        // ring of 3 gives shifts of 6 left and right, 3 up and 9 down, so the shadow falls mostly
        // below. The image's alpha masks each of the twelve faint passes; where all of them
        // overlap they build up to about 46 percent black at full window alpha. The image itself
        // must be painted afterwards to lie on top.
        for (const double ring : {3.0, 2.0, 1.0}) {
            const double offset = ring * scale_;
            cairo_set_source_rgba(cr_, 0, 0, 0, 0.05 * window.alphaValue);
            for (const auto& [dx, dy] : {std::pair{-offset, 0.0}, std::pair{offset, 0.0}, std::pair{0.0, -offset / 2},
                                         std::pair{0.0, offset * 1.5}}) {
                cairo_mask_surface(cr_, image, dx, dy);
            }
        }
    }
    cairo_set_source_surface(cr_, image, 0, 0);
    cairo_paint_with_alpha(cr_, window.alphaValue);
    cairo_restore(cr_);
    cairo_surface_destroy(image);
}

// Draws a view and its subtree into a group: background, image, emitters, then subviews in front.
// A hidden view drops its whole subtree. The early return comes before the group is pushed, which
// keeps pushes and pops balanced. The layer's opacity applies to the finished group, so nested
// opacities multiply: 0.5 inside 0.5 shows at 0.25.
void DesktopCanvas::drawPlainView(appkit::View& view, const Rect& place) {
    if (view.isHidden()) return;
    const appkit::Layer& layer = view.layer();
    cairo_push_group(cr_);
    if (layer.backgroundColor) {
        const ui::RGBA fill = layer.backgroundColor->resolve(ui::ColorScheme::light);
        cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a);
        // Limits the radius to half of either side, as the rounded path needs: a radius of 30 on a
        // 100 by 20 view becomes 10, giving round ends.
        const double radius = std::min({layer.cornerRadius, place.width() / 2, place.height() / 2});
        if (radius > 0) {
            roundedRectPath(cr_, place, radius);
        } else {
            cairo_rectangle(cr_, place.minX(), place.minY(), place.width(), place.height());
        }
        cairo_fill(cr_);
    }
    if (auto* imageView = dynamic_cast<appkit::ImageView*>(&view); imageView && imageView->image) {
        if (const auto drawing = imageView->image->drawing()) {
            // As an image view scales by default: down to fit, never up, centred.
            const ui::Size size = imageView->image->size;
            // A 200 by 100 image in a 100 by 100 place gets factor 0.5 and is drawn 100 by 50, 25
            // below the top. A 32 by 32 image keeps factor 1. The size test avoids dividing by
            // zero.
            const double fit = size.width > 0 && size.height > 0
                                   ? std::min({1.0, place.width() / size.width, place.height() / size.height})
                                   : 1.0;
            const double width = size.width * fit, height = size.height * fit;
            ui::render::drawImageAsset(cr_, *drawing,
                                       {place.minX() + (place.width() - width) / 2,
                                        place.minY() + (place.height() - height) / 2, width, height},
                                       ui::ColorScheme::light);
        }
    }
    // Emitters draw their particles as they are now; a layer's frame is in
    // the view's coordinates, origin bottom left.
    for (const auto& sublayer : layer.sublayers()) {
        if (const auto* emitter = dynamic_cast<const appkit::EmitterLayer*>(sublayer.get())) {
            const ui::Rect frame = emitter->frame;
            appkit::drawEmitterParticles(cr_, *emitter,
                                         {place.minX() + frame.x, place.maxY() - frame.maxY(), frame.width, frame.height},
                                         runtime::now());
        }
    }
    // Subview frames are in this view's coordinates, origin bottom left.
    for (const auto& subview : view.subviews()) {
        const ui::Rect frame = subview->frame();
        // Measured up from the parent's bottom edge: if that edge is at 300 and the subview has y
        // 10 and height 50, its top is at 300 - 60 = 240. Emitter frames are placed the same way.
        drawPlainView(*subview, Rect(place.minX() + frame.x, place.maxY() - frame.maxY(), frame.width, frame.height));
    }
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, layer.opacity);
}

ui::Bitmap DesktopCanvas::bitmap() const {
    // A borrowed context has no surface of its own to read, so the result is an empty bitmap,
    // which is also what writePNG then works with. Otherwise the flush completes pending drawing
    // before the pixels are read.
    if (!surface_) return {};
    cairo_surface_flush(surface_);
    return ui::render::bitmapOf(surface_);
}

bool DesktopCanvas::writePNG(const std::string& path) const { return bitmap().writePNG(path); }

namespace {

constexpr double kWindowButtonDiameter = 12;

// Converts the title bar from window coordinates, origin bottom left, to the canvas. In a window
// 400 high, a band with maxY 400 starts at the frame's top edge.
Rect titleBandOf(const appkit::Window& window, const Rect& frame) {
    const ui::Rect band = window.titleBarRect();
    return Rect(frame.minX(), frame.minY() + (window.frame().height - band.maxY()), band.width, band.height);
}

}  // namespace

void DesktopCanvas::drawTitleBarBackground(appkit::Window& window, const Rect& frame) {
    const Rect band = titleBandOf(window, frame);
    if (!window.titlebarAppearsTransparent) fillRect(cr_, band, 0.93, 0.93, 0.94);
    auto* close = window.standardWindowButton(appkit::WindowButton::closeButton);
    // The title-bar view is reached through the close button's parent; without that button or
    // parent, just the plain band is drawn.
    appkit::View* bar = close ? close->superview() : nullptr;
    if (!bar) return;
    const appkit::View* buttons[] = {close, window.standardWindowButton(appkit::WindowButton::miniaturizeButton),
                                     window.standardWindowButton(appkit::WindowButton::zoomButton)};
    // What was put into the title-bar view behind its buttons.
    for (const auto& view : bar->subviews()) {
        // The standard buttons are left out here because drawTitleBarControls paints them as
        // coloured discs after the content.
        if (std::find(std::begin(buttons), std::end(buttons), view.get()) != std::end(buttons)) continue;
        const ui::Rect at = view->frame();
        drawPlainView(*view, Rect(band.minX() + at.x, band.maxY() - at.maxY(), at.width, at.height));
    }
}

void DesktopCanvas::drawTitleBarControls(appkit::Window& window, const Rect& frame) {
    const Rect band = titleBandOf(window, frame);
    // The title is centred in this top row rather than in the whole band, whose height comes from
    // the window and may differ.
    const Rect titleRow(band.minX(), band.minY(), band.width(), appkit::Window::kTitleBarHeight);
    struct ButtonLook {
        appkit::WindowButton button;
        appkit::WindowStyleMask needs;
        double r, g, b;
    };
    for (const auto& look : {ButtonLook{appkit::WindowButton::closeButton, appkit::WindowStyleMask::closable, 1.0, 0.37, 0.34},
                             ButtonLook{appkit::WindowButton::miniaturizeButton, appkit::WindowStyleMask::miniaturizable, 1.0,
                                        0.74, 0.18},
                             ButtonLook{appkit::WindowButton::zoomButton, appkit::WindowStyleMask::resizable, 0.16, 0.78, 0.25}}) {
        auto* button = window.standardWindowButton(look.button);
        if (!button) continue;
        const ui::Rect at = button->frame();
        // Button frames are measured from the band's bottom, so the centre is flipped too: with
        // the band's bottom at 28 and a midY of 14, the disc is centred at 14. Its diameter is
        // fixed, whatever the button's own size.
        const double cx = band.minX() + at.midX(), cy = band.maxY() - at.midY();
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, kWindowButtonDiameter / 2, 0, 2 * M_PI);
        // A button the window's style leaves out is drawn disabled.
        if (window.styleMask().contains(look.needs)) cairo_set_source_rgb(cr_, look.r, look.g, look.b);
        else cairo_set_source_rgb(cr_, 0.82, 0.82, 0.84);
        cairo_fill(cr_);
    }
    if (window.titleVisibility == appkit::WindowTitleVisibility::visible && !window.title.empty())
        drawString(cr_, window.title, titleRow, kTitleFontSize);

    const auto* toolbar = window.toolbar();
    if (!toolbar) return;
    for (const auto& item : toolbar->items()) {
        const auto at = window.toolbarItemFrame(item.itemIdentifier);
        if (!at) continue;
        // Toolbar item frames are in window coordinates, so they are flipped against the full
        // window height: in a window 400 high, an item with maxY 372 starts 28 below the top.
        // Items without a frame were skipped above.
        const Rect place(frame.minX() + at->x, frame.minY() + (window.frame().height - at->maxY()), at->width, at->height);
        if (toolbar->selectedItemIdentifier() == item.itemIdentifier) {
            // The highlight is inset by 4 at each side and 3 at top and bottom, and is painted
            // before the symbol and label so that it lies behind them.
            const Rect highlight(place.minX() + 4, place.minY() + 3, place.width() - 8, place.height() - 6);
            const double radius = 6;
            roundedRectPath(cr_, highlight, radius);
            cairo_set_source_rgba(cr_, 0, 0, 0, 0.1);
            cairo_fill(cr_);
        }
        if (item.image) {
            if (const auto drawing = item.image->drawing()) {
                constexpr double kSymbolSize = 20;
                ui::render::drawImageAsset(cr_, *drawing,
                                           {place.minX() + (place.width() - kSymbolSize) / 2, place.minY() + 8, kSymbolSize,
                                            kSymbolSize},
                                           ui::ColorScheme::light);
            }
        }
        // The symbol takes up 8 to 28 below the item's top, so a label row starting at 30 leaves a
        // gap of 2. The label is drawn at the same height even when the item has no image.
        drawString(cr_, item.label, Rect(place.minX(), place.minY() + 30, place.width(), 16), 11);
    }
}

}  // namespace platform::desktop
