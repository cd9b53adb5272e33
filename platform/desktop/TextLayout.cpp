/*
 * Turns UTF-16 text into per-character geometry with one pango layout, then answers queries from
 * tables filled in the constructor. The constructor converts the text to UTF-8, lets pango break
 * the lines, and maps byte offsets back to UTF-16 indices for the line ranges, left edges, widths
 * and line ends. Rectangle queries go through caret and placed, which turn a line number and an x
 * on that line into frame coordinates; drawing uses placed too, so glyphs and rectangles agree.
 * Vertical positions come from the style's line height, not from pango.
 */
#include "platform/desktop/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace platform::desktop {

namespace {

constexpr const char* kTextFontFamily = "Open Sans";

// Layouts are made on whichever thread reads the element first: a context of
// each thread's own font map, at 72 dpi (a point is a pixel) and with
// unhinted metrics, so an advance is the same at every drawing scale.
PangoContext* threadContext() {
    // Initialised once per thread, on the first call, so the font options are in place before a
    // layout uses the context.
    thread_local PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_resolution(made, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(made, options);
        // The context holds its own copy of the options by now.
        cairo_font_options_destroy(options);
        // Fractional advances, as the font gives them.
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

// PANGO_SCALE is 1024, so 1536 units are 1.5 points.
double points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

// The advance of a blank in `font`, measured once per size and thread.
double blankWidth(const PangoFontDescription* font) {
    // The key is the size alone, which is enough while the one caller uses a single font family; a
    // second face would have to become part of the key.
    thread_local std::map<int, double> measured;
    const int size = pango_font_description_get_size(font);
    if (const auto found = measured.find(size); found != measured.end()) return found->second;
    PangoLayout* blank = pango_layout_new(threadContext());
    pango_layout_set_font_description(blank, font);
    pango_layout_set_text(blank, " ", 1);
    PangoRectangle logical;
    pango_layout_get_extents(blank, nullptr, &logical);
    g_object_unref(blank);
    return measured[size] = points(logical.width);
}

// The text as UTF-8 for pango, and the UTF-16 index every byte belongs to
// (one more entry for the end). A lone surrogate becomes U+FFFD.
struct Utf8Text {
    std::string bytes;
    // For an "é" followed by "!" the three bytes give 0, 0, 1 and the end entry 2.
    std::vector<std::int32_t> indexOfByte;
};

Utf8Text utf8Of(std::u16string_view text) {
    Utf8Text result;
    result.bytes.reserve(text.size());
    result.indexOfByte.reserve(text.size() + 1);
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Kept before a surrogate pair moves `index` on to its second half.
        const std::size_t start = index;
        char32_t code = text[index];
        if (code >= 0xD800 && code < 0xDC00 && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
            text[index + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment consumes the low
            // half, so the loop does not meet it again as a lone surrogate.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++index] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        // Four bytes are the longest sequence. The lead byte carries the high bits and each
        // following byte six more: U+00E9 becomes C3 A9.
        char encoded[4];
        std::size_t count = 0;
        if (code < 0x80) {
            encoded[count++] = static_cast<char>(code);
        } else if (code < 0x800) {
            encoded[count++] = static_cast<char>(0xC0 | (code >> 6));
            encoded[count++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            encoded[count++] = static_cast<char>(0xE0 | (code >> 12));
            encoded[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[count++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            encoded[count++] = static_cast<char>(0xF0 | (code >> 18));
            encoded[count++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            encoded[count++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            encoded[count++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        result.bytes.append(encoded, count);
        result.indexOfByte.insert(result.indexOfByte.end(), count, static_cast<std::int32_t>(start));
    }
    // Pango starts the empty line after a trailing break at the byte count itself, so that offset
    // must have an entry as well.
    result.indexOfByte.push_back(static_cast<std::int32_t>(text.size()));
    return result;
}

}  // namespace

// pango_ owns the one reference that pango_layout_new returned.
void TextLayout::PangoLayoutRelease::operator()(PangoLayout* layout) const { g_object_unref(layout); }

bool TextLayout::isLineBreak(char16_t character) {
    return character == u'\n' || character == u'\r' || character == u'\u2028' || character == u'\u2029';
}

// The order of the passes matters: line ranges first, then the line of each index, the line ends,
// the positions pango gives, and last the characters it gave none, which need both their line and
// its end.
TextLayout::TextLayout(std::u16string_view text, Rect frame, TextLayoutStyle style)
    : text_(text), length_(static_cast<std::int64_t>(text.size())), frame_(frame), style_(style),
      pango_(pango_layout_new(threadContext())) {
    const Utf8Text utf8 = utf8Of(text);
    PangoLayout* layout = pango_.get();
    PangoFontDescription* font = pango_font_description_from_string(kTextFontFamily);
    // The size is in pango units. The floor of 1 gives a zero or negative font size a usable
    // layout.
    pango_font_description_set_absolute_size(font, std::max(style.fontSize, 1.0) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // Lines wrap at the frame's width, at the last blank that fits, else
    // mid-word, without a hyphen: the text is the application's, as it is.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    if (frame.width() > 0) {
        // A width of 100 with insets of 5 leaves 90. The floor of 1 keeps insets wider than the
        // frame from making the width negative, which pango takes as no wrapping.
        const double usable = std::max(frame.width() - 2 * style.insetX, 1.0);
        pango_layout_set_width(layout, static_cast<int>(usable * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, utf8.bytes.data(), static_cast<int>(utf8.bytes.size()));

    // A line runs to the next one's start: it holds the break character that ends it.
    for (const GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        const std::int64_t start = utf8.indexOfByte[static_cast<std::size_t>(line->start_index)];
        // Lengths come from the next line's start because pango's own line leaves its break out:
        // "ab\ncd" starts lines at 0 and 3, giving {0, 3} and {3, 2}.
        if (!lines_.empty()) lines_.back().length = start - lines_.back().location;
        lines_.push_back({start, 0});
    }
    // At least one line must exist: the code below and caret use the last one without checking.
    if (lines_.empty()) lines_.push_back({0, 0});
    lines_.back().length = length_ - lines_.back().location;

    const auto size = static_cast<std::size_t>(length_);
    // NaN marks a character pango has not placed; the last loop looks for it.
    x_.assign(size, std::numeric_limits<float>::quiet_NaN());
    width_.assign(size, 0);
    lineOf_.resize(size);
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const auto from = static_cast<std::size_t>(lines_[line].location);
        // The ranges adjoin and cover the text, so every index gets its line; an empty last line
        // writes nothing.
        std::fill_n(lineOf_.begin() + static_cast<std::ptrdiff_t>(from), lines_[line].length,
                    static_cast<std::int32_t>(line));
    }

    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        lineEnd_.push_back(0);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        lineEnd_.back() = static_cast<float>(points(logical.x + logical.width));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // Keeps lineEnd_ the same size as lines_, so one line number can index both.
    lineEnd_.resize(lines_.size(), 0);

    iter = pango_layout_get_iter(layout);
    do {
        // Past a line's last run the iterator stands at the line's end: no character.
        if (!pango_layout_iter_get_run_readonly(iter)) continue;
        const auto byte = static_cast<std::size_t>(pango_layout_iter_get_index(iter));
        // The end of the text belongs to no character. In a do loop `continue` still evaluates the
        // condition, so the iterator moves on.
        if (byte >= utf8.bytes.size()) continue;
        PangoRectangle extents;
        pango_layout_iter_get_char_extents(iter, &extents);
        // The iterator goes in visual order, so the index has to come from the byte offset and not
        // from a counter.
        const auto index = static_cast<std::size_t>(utf8.indexOfByte[byte]);
        // Right-to-left glyphs have a negative width: keep the left edge.
        const double left = points(std::min(extents.x, extents.x + extents.width));
        // An x of 2048 units with a width of -1024 gives a left edge of 1 and a width of 1.
        x_[index] = static_cast<float>(left);
        width_[index] = static_cast<float>(points(std::abs(extents.width)));
        // The second half of a pair is the same character.
        if (index + 1 < size && text[index] >= 0xD800 && text[index] < 0xDC00 && text[index + 1] >= 0xDC00 &&
            text[index + 1] < 0xE000) {
            // Left as NaN, the second half would be taken for an unplaced character and put at the
            // line's end.
            x_[index + 1] = x_[index];
            width_[index + 1] = width_[index];
        }
    } while (pango_layout_iter_next_char(iter));
    pango_layout_iter_free(iter);

    // Break characters are not drawn: each stands at the end of its line, as wide as a blank.
    breakWidth_ = blankWidth(pango_layout_get_font_description(layout));
    for (std::size_t index = 0; index < size; ++index) {
        if (!std::isnan(x_[index])) continue;
        x_[index] = lineEnd_[static_cast<std::size_t>(lineOf_[index])];
        // An unplaced character that is no break gets no width, so it adds none to a range's
        // bounds.
        width_[index] = isLineBreak(text[index]) ? static_cast<float>(breakWidth_) : 0;
    }
}

TextLayout::~TextLayout() = default;

std::optional<std::int64_t> TextLayout::lineForIndex(std::int64_t index) const {
    if (index < 0 || index > length_) return std::nullopt;
    if (index == length_) return static_cast<std::int64_t>(lines_.size()) - 1;
    return lineOf_[static_cast<std::size_t>(index)];
}

std::optional<TextRange> TextLayout::rangeForLine(std::int64_t line) const {
    if (line < 0 || line >= static_cast<std::int64_t>(lines_.size())) return std::nullopt;
    return lines_[static_cast<std::size_t>(line)];
}

Rect TextLayout::placed(std::int64_t line, double x, double width) const {
    return Rect(frame_.minX() + style_.insetX + x, frame_.minY() + style_.insetY + static_cast<double>(line) * style_.lineHeight,
                width, style_.lineHeight);
}

// The index is not checked here; callers pass 0...length.
std::pair<std::int64_t, double> TextLayout::caret(std::int64_t index) const {
    if (index == length_) {
        const auto last = lines_.size() - 1;
        return {static_cast<std::int64_t>(last), lineEnd_[last]};
    }
    const auto at = static_cast<std::size_t>(index);
    if (isLineBreak(text_[at]) && style_.breakCharacterOnNextLine) return {lineOf_[at] + 1, 0};
    return {lineOf_[at], x_[at]};
}

std::optional<Rect> TextLayout::characterRect(std::int64_t index) const {
    if (index < 0 || index >= length_) return std::nullopt;
    const auto [line, x] = caret(index);
    return placed(line, x, width_[static_cast<std::size_t>(index)]);
}

std::optional<Rect> TextLayout::boundsForRange(TextRange range) const {
    if (range.location < 0 || range.length < 0 || range.location > length_) return std::nullopt;
    // Comparing with what is left avoids adding a huge length to the location. With 10 characters,
    // location 4 and length 20, 20 exceeds 6 and the end is 10.
    const std::int64_t end = range.length > length_ - range.location ? length_ : range.location + range.length;
    if (end == range.location) {
        const auto [line, x] = caret(range.location);
        return placed(line, x, 0);
    }
    // The dereferences hold because each index is below `end`, which is at most the length.
    Rect bounds = *characterRect(range.location);
    for (std::int64_t index = range.location + 1; index < end; ++index) bounds = bounds.united(*characterRect(index));
    return bounds;
}

std::vector<Rect> TextLayout::lineBoundsForRange(TextRange range) const {
    std::vector<Rect> bounds;
    if (range.location < 0 || range.length <= 0) return bounds;
    // A location past the end needs no check of its own: `end` becomes the length, and no line
    // then has `from` below `to`.
    const std::int64_t end = range.length > length_ - range.location ? length_ : range.location + range.length;
    for (const TextRange& line : lines_) {
        const std::int64_t from = std::max(line.location, range.location);
        const std::int64_t to = std::min(line.location + line.length, end);
        if (from < to) bounds.push_back(*boundsForRange({from, to - from}));
    }
    return bounds;
}

void TextLayout::draw(cairo_t* cr, Rect clip) const {
    // The clip, colour and current point set below are the caller's again after the restore.
    cairo_save(cr);
    cairo_rectangle(cr, clip.minX(), clip.minY(), clip.width(), clip.height());
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
    PangoLayoutIter* iter = pango_layout_get_iter(pango_.get());
    std::int64_t line = 0;
    do {
        const Rect box = placed(line, 0, 0);
        // Lines go downwards, so the first one below the clip ends the work. Lines above it are
        // still stepped over, to keep `line` and the iterator together.
        if (box.minY() > clip.maxY()) break;
        if (box.maxY() >= clip.minY()) {
            // Each line in its own box, its glyphs centred in the line height.
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const double ascent = points(pango_layout_iter_get_baseline(iter) - logical.y);
            // A line height of 16, a logical height of 14 and an ascent of 11 put the baseline 1 +
            // 11 = 12 below the box's top.
            cairo_move_to(cr, box.minX() + points(logical.x),
                          box.minY() + (style_.lineHeight - points(logical.height)) / 2 + ascent);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        }
        ++line;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

std::int64_t TextLayout::indexNearest(Point point) const {
    if (lines_.empty()) return 0;
    // The line the point is level with; above the text the first, below it the last.
    std::size_t line = 0;
    for (std::size_t candidate = 0; candidate < lines_.size(); ++candidate) {
        const auto caret = boundsForRange({lines_[candidate].location, 0});
        if (caret && point.y >= caret->minY()) line = candidate;
    }
    const TextRange range = lines_[line];
    std::int64_t end = range.location + range.length;
    // A point right of "ab\n" must give 2; 3 would already be on the next line.
    if (end > range.location && isLineBreak(text_[static_cast<std::size_t>(end - 1)])) --end;
    for (std::int64_t index = range.location; index < end; ++index) {
        const auto cell = characterRect(index);
        // For a cell from 10 to 18 the middle is 14: an x of 13 gives this index, 14 goes on to
        // the next.
        if (cell && point.x < cell->minX() + cell->width() / 2) return index;
    }
    return end;
}

}  // namespace platform::desktop
