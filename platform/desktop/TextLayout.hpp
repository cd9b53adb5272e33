#pragma once

// The text layout of an element as its application sets it: pango places the
// characters by the font's own advances and breaks the lines, every line has
// the element's line height, and character rectangles, line breaks, bounds for
// a range and the drawn text all come from that one layout.

#include "platform/desktop/Geometry.hpp"
#include "platform/foundation/TextRange.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform::desktop {

using foundation::TextRange;

struct TextLayoutStyle {
    // The text's font size; the face is the desktop's text font.
    double fontSize = 12;
    double lineHeight = 16;
    // Inner margin between the element's frame and its first character.
    double insetX = 0;
    double insetY = 0;
    // Some applications draw a line-break character at the start of the next
    // line instead of at the end of the line it ends.
    bool breakCharacterOnNextLine = false;

    friend bool operator==(const TextLayoutStyle&, const TextLayoutStyle&) = default;
};

class TextLayout {
public:
    // Lines wrap at the frame's width (at the last blank that fits, else
    // mid-word); a frame without width never wraps.
    TextLayout(std::u16string_view text, Rect frame, TextLayoutStyle style = {});
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    std::int64_t length() const { return length_; }
    // Line ranges in order; a line holds the break character that ends it.
    // Text ending in a break character has an empty last line.
    const std::vector<TextRange>& lines() const { return lines_; }

    // The line holding `index`; the text's length maps to the last line.
    // Nothing for an index outside 0...length.
    std::optional<std::int64_t> lineForIndex(std::int64_t index) const;
    std::optional<TextRange> rangeForLine(std::int64_t line) const;

    // The rectangle of one character, index in 0..<length.
    std::optional<Rect> characterRect(std::int64_t index) const;
    // The bounding rectangle of the characters of `range`; an empty range gives
    // the caret rectangle (zero width) at its location. Nothing when the range
    // starts past the end; an end past the end is cut.
    std::optional<Rect> boundsForRange(TextRange range) const;
    // The bounds of the range's characters on each line it touches, in line
    // order; none for an empty range or one outside the text.
    std::vector<Rect> lineBoundsForRange(TextRange range) const;

    // The place between characters nearest `point`: on the line the point is
    // level with (the first or last line above or below the text), before the
    // first character whose middle lies right of it, else at the line's end
    // (before its break).
    std::int64_t indexNearest(Point point) const;

    static bool isLineBreak(char16_t character);

    // Draws the lines that meet `clip`, each glyph where its rectangle lies.
    void draw(cairo_t* cr, Rect clip) const;

    // Whether this is the layout those inputs would give.
    bool isLayoutOf(std::u16string_view text, Rect frame, const TextLayoutStyle& style) const {
        return frame_ == frame && style_ == style && text_ == text;
    }

private:
    struct PangoLayoutRelease {
        void operator()(PangoLayout* layout) const;
    };

    // The rectangle at `x` of `line`, `width` wide, in the element's frame.
    Rect placed(std::int64_t line, double x, double width) const;
    // Where a caret before `index` stands (index in 0...length), and its line.
    std::pair<std::int64_t, double> caret(std::int64_t index) const;

    std::u16string text_;
    std::int64_t length_;
    Rect frame_;
    TextLayoutStyle style_;
    std::vector<TextRange> lines_;
    // By UTF-16 index (the second half of a pair shares the first's): where
    // the character starts on its line and how far it advances.
    std::vector<float> x_;
    std::vector<float> width_;
    std::vector<std::int32_t> lineOf_;
    // Where each line's text ends: a caret at the end of the line stands there.
    std::vector<float> lineEnd_;
    double breakWidth_ = 0;
    std::unique_ptr<PangoLayout, PangoLayoutRelease> pango_;
};

}  // namespace platform::desktop
