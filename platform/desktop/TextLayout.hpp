#pragma once

// A deliberately simple text layout: every character has the same advance and
// every line the same height, so character rectangles, line breaks and bounds
// for a range answer consistently for any element text.

#include "platform/desktop/Geometry.hpp"
#include "platform/foundation/TextRange.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::desktop {

using foundation::TextRange;

struct TextLayoutStyle {
    double advance = 8;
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

    // The place between characters nearest `point`: on the line the point is
    // level with (the first or last line above or below the text), before the
    // first character whose middle lies right of it, else at the line's end
    // (before its break).
    std::int64_t indexNearest(Point point) const;

    static bool isLineBreak(char16_t character);

    // Whether this is the layout those inputs would give.
    bool isLayoutOf(std::u16string_view text, Rect frame, const TextLayoutStyle& style) const {
        return frame_ == frame && style_ == style && text_ == text;
    }

private:
    Rect cellRect(std::int64_t line, std::int64_t column) const;
    // Where the character sits: its line and column.
    std::pair<std::int64_t, std::int64_t> place(std::int64_t index) const;

    std::u16string text_;
    std::int64_t length_;
    Rect frame_;
    TextLayoutStyle style_;
    std::vector<TextRange> lines_;
};

}  // namespace platform::desktop
