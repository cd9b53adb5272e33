/*
 * Turns attributed text into pango layouts and uses them to measure, draw, detect truncation and
 * find links. Each public function calls `makeLayout`, which joins the runs into one string,
 * attaches their attributes by byte range and then applies width, line and height limits. Nothing
 * is cached here: a layout lives for one call, and only the pango context is shared. Drawing,
 * truncation and link lookup pass the same slackened rectangle, so they agree on where lines break
 * and what is cut.
 */
#include "platform/ui/TextLayout.hpp"

#include "platform/ui/Tree.hpp"

#include <pango/pangocairo.h>

#include <cmath>
#include <memory>

namespace platform::ui {
namespace {

// One pango context for every layout: 72 dpi (a point is a pixel before
// scaling) and no hinting, so a text measures the same at every scale.
PangoContext* sharedContext() {
    // Built on the first call and kept for the life of the process. Layouts hold it by reference,
    // so a setting changed here affects every text.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* ctx = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(ctx, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        // Pango copies the options, so the local ones can be destroyed straight after.
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        return ctx;
    }();
    return context;
}

// The names shift at the top end: `heavy` maps to pango's ULTRABOLD, and pango's HEAVY stands for
// `black`.
PangoWeight pangoWeight(FontWeight w) {
    switch (w) {
    case FontWeight::ultraLight: return PANGO_WEIGHT_ULTRALIGHT;
    case FontWeight::thin: return PANGO_WEIGHT_THIN;
    case FontWeight::light: return PANGO_WEIGHT_LIGHT;
    case FontWeight::regular: return PANGO_WEIGHT_NORMAL;
    case FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
    case FontWeight::semibold: return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::bold: return PANGO_WEIGHT_BOLD;
    case FontWeight::heavy: return PANGO_WEIGHT_ULTRABOLD;
    case FontWeight::black: return PANGO_WEIGHT_HEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

// The caller owns the result and must free it. The run's font replaces the base as a whole, then
// the run's weight overrides that font's weight, while italic applies if either asks for it. A
// monospaced run drops the font's family but keeps its size and weight.
PangoFontDescription* describe(const TextRun& run, const Font& base) {
    Font font = run.font.value_or(base);
    PangoFontDescription* d = pango_font_description_new();
    std::string family = run.monospaced ? "DejaVu Sans Mono, Open Sans" : font.family + ", Open Sans";
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_weight(d, pangoWeight(run.weight.value_or(font.weight)));
    pango_font_description_set_style(d, (font.italic || run.italic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Pango sizes are integers in units of 1/PANGO_SCALE (1024), so a size of 13 becomes 13312. An
    // absolute size is not multiplied by the resolution.
    pango_font_description_set_absolute_size(d, font.size * PANGO_SCALE);
    return d;
}

// The first match wins: the run's own colour, the link colour, then the environment's foreground.
// A foreground without a single colour is reduced to its first stop, since a pango attribute holds
// one flat colour; with no stops the default `RGBA` is used.
RGBA runColor(const TextRun& run, const EnvironmentValues& env) {
    if (run.color) return run.color->resolve(env.colorScheme);
    if (run.link) return Color::link().resolve(env.colorScheme);
    ShapeStyle style = env.resolvedForeground();
    if (auto c = style.color()) return c->resolve(env.colorScheme);
    const auto& stops = style.stops();
    return stops.empty() ? RGBA{} : stops.front().color.resolve(env.colorScheme);
}

// Maps 0..1 to 0..65535, rounding to nearest: 0.5 gives 32768. The clamp comes first because
// converting an out-of-range double to an integer is undefined.
guint16 channel(double v) { return guint16(std::clamp(v, 0.0, 1.0) * 65535 + 0.5); }

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

PangoEllipsizeMode ellipsis(TruncationMode mode) {
    switch (mode) {
    case TruncationMode::head: return PANGO_ELLIPSIZE_START;
    case TruncationMode::middle: return PANGO_ELLIPSIZE_MIDDLE;
    case TruncationMode::tail: return PANGO_ELLIPSIZE_END;
    }
    return PANGO_ELLIPSIZE_END;
}

// The layout of `text` for a width (none: unwrapped) and a height limit.
LayoutPtr makeLayout(const AttributedText& text, const EnvironmentValues& env, std::optional<double> width,
                     std::optional<double> maxHeight) {
    LayoutPtr layout(pango_layout_new(sharedContext()));
    std::string joined;
    PangoAttrList* attrs = pango_attr_list_new();
    PangoFontDescription* base = describe(TextRun{}, env.font);
    // Covers whatever no run attribute covers. Pango copies the description, so it is freed at
    // once.
    pango_layout_set_font_description(layout.get(), base);
    pango_font_description_free(base);
    for (const auto& run : text.runs()) {
        // Pango attribute ranges are byte offsets into the UTF-8 text, end excluded, which is what
        // `size()` gives before and after appending the run.
        guint start = guint(joined.size());
        joined += run.text;
        guint end = guint(joined.size());
        auto add = [&](PangoAttribute* a) {
            a->start_index = start;
            a->end_index = end;
            // The list takes ownership of the attribute, so it must not be freed here.
            pango_attr_list_insert(attrs, a);
        };
        PangoFontDescription* d = describe(run, env.font);
        add(pango_attr_font_desc_new(d));
        pango_font_description_free(d);
        RGBA c = runColor(run, env);
        add(pango_attr_foreground_new(channel(c.r), channel(c.g), channel(c.b)));
        add(pango_attr_foreground_alpha_new(channel(c.a)));
        // `tnum` is the OpenType feature for digits of equal width, so a changing number keeps its
        // width.
        if (run.font.value_or(env.font).monospacedDigits) add(pango_attr_font_features_new("tnum"));
        if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (run.strikethrough) add(pango_attr_strikethrough_new(TRUE));
    }
    pango_layout_set_text(layout.get(), joined.c_str(), int(joined.size()));
    pango_layout_set_attributes(layout.get(), attrs);
    // The layout holds its own reference to the list by now.
    pango_attr_list_unref(attrs);

    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (env.multilineTextAlignment == TextAlignment::center) alignment = PANGO_ALIGN_CENTER;
    if (env.multilineTextAlignment == TextAlignment::trailing) alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout.get(), alignment);
    // An infinite width is treated like none: no wrapping and no ellipsis. A negative one is
    // clamped to 0, because pango takes -1 to mean that no width is set.
    if (width && std::isfinite(*width)) {
        pango_layout_set_width(layout.get(), int(std::max(0.0, *width) * PANGO_SCALE));
        // Breaks between words, and inside a word only when it does not fit on a line by itself.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize(layout.get(), ellipsis(env.truncationMode));
    }
    // Pango reads a negative height as a number of lines per paragraph. Its default of -1 would
    // cut each paragraph to one line once ellipsizing is on, hence the huge count when there is no
    // limit.
    if (env.lineLimit) pango_layout_set_height(layout.get(), -std::max(1, *env.lineLimit));
    else pango_layout_set_height(layout.get(), -1000000);
    // The height limit is turned into a line count, so width, wrapping and line limit must already
    // be set when the lines are counted. Half a pixel of excess is tolerated, and a single line is
    // never reduced.
    if (maxHeight && std::isfinite(*maxHeight)) {
        int lines = pango_layout_get_line_count(layout.get());
        PangoRectangle logical;
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        if (logical.height > *maxHeight * PANGO_SCALE + PANGO_SCALE / 2 && lines > 1) {
            double lineHeight = double(logical.height) / lines / PANGO_SCALE;
            int fit = std::max(1, int(std::floor(*maxHeight / lineHeight + 1e-6)));
            if (env.lineLimit) fit = std::min(fit, *env.lineLimit);
            pango_layout_set_height(layout.get(), -fit);
        }
    }
    return layout;
}

Size logicalSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {std::ceil(double(logical.width) / PANGO_SCALE), std::ceil(double(logical.height) / PANGO_SCALE)};
}

// Layouts are re-made at the placed width plus slack, so that a text placed at
// its own measured width breaks its lines exactly as when it was measured.
constexpr double kWidthSlack = 0.5;

}  // namespace

namespace tree {

Size measureText(const AttributedText& text, const EnvironmentValues& env, ProposedSize proposal) {
    if (text.plainText().empty()) return {};
    auto layout = makeLayout(text, env, proposal.width, proposal.height);
    Size s = logicalSize(layout.get());
    // Rounding up must not report more than the proposal, itself rounded up: for a proposed width
    // of 80.3 the result is at most 81.
    if (proposal.width && std::isfinite(*proposal.width)) s.width = std::min(s.width, std::ceil(*proposal.width));
    return s;
}

}  // namespace tree

namespace text {

void draw(cairo_t* cr, const AttributedText& text, const EnvironmentValues& env, Rect rect) {
    if (text.plainText().empty()) return;
    auto layout = makeLayout(text, env, rect.width + kWidthSlack, rect.height + kWidthSlack);
    cairo_save(cr);
    // Pango puts the layout's top left corner at the current point.
    cairo_move_to(cr, rect.x, rect.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

bool isTruncated(const AttributedText& text, const EnvironmentValues& env, Rect rect) {
    if (text.plainText().empty()) return false;
    auto layout = makeLayout(text, env, rect.width + kWidthSlack, rect.height + kWidthSlack);
    return pango_layout_is_ellipsized(layout.get());
}

// Pango maps the point, relative to the rectangle's corner, to a byte index, which is then matched
// against the runs' byte ranges. With runs of 4 and 6 bytes, index 5 lies in the second, [4, 10).
// A point outside the text has no link, nor does a run without one, and an empty run can never
// match.
std::optional<std::string> linkAt(const AttributedText& text, const EnvironmentValues& env, Rect rect, Point point) {
    auto layout = makeLayout(text, env, rect.width + kWidthSlack, rect.height + kWidthSlack);
    int index = 0, trailing = 0;
    if (!pango_layout_xy_to_index(layout.get(), int((point.x - rect.x) * PANGO_SCALE), int((point.y - rect.y) * PANGO_SCALE),
                                  &index, &trailing))
        return std::nullopt;
    std::size_t offset = 0;
    for (const auto& run : text.runs()) {
        if (std::size_t(index) >= offset && std::size_t(index) < offset + run.text.size()) return run.link;
        offset += run.text.size();
    }
    return std::nullopt;
}

}  // namespace text
}  // namespace platform::ui
