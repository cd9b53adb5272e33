#include "platform/desktop/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::desktop {

namespace {

std::int64_t columnsThatFit(const Rect& frame, const TextLayoutStyle& style) {
    const double usable = frame.width() - 2 * style.insetX;
    if (frame.width() <= 0 || style.advance <= 0) return std::numeric_limits<std::int64_t>::max();
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::floor(usable / style.advance)));
}

}  // namespace

bool TextLayout::isLineBreak(char16_t character) {
    return character == u'\n' || character == u'\r' || character == u'\u2028' || character == u'\u2029';
}

TextLayout::TextLayout(std::u16string_view text, Rect frame, TextLayoutStyle style)
    : text_(text), length_(static_cast<std::int64_t>(text.size())), frame_(frame), style_(style) {
    const std::int64_t columns = columnsThatFit(frame, style);
    std::int64_t start = 0;
    while (start < length_) {
        std::int64_t paragraphEnd = start;
        while (paragraphEnd < length_ && !isLineBreak(text_[paragraphEnd])) ++paragraphEnd;
        if (paragraphEnd - start <= columns) {
            const std::int64_t end = std::min(length_, paragraphEnd + 1);  // the break character, if any
            lines_.push_back({start, end - start});
            start = end;
            continue;
        }
        // Break after the last blank that fits; a blank right at the edge hangs.
        std::int64_t end = start + columns;
        for (std::int64_t index = start + columns; index > start; --index) {
            if (text_[index] == u' ') {
                end = index + 1;
                break;
            }
        }
        lines_.push_back({start, end - start});
        start = end;
    }
    if (lines_.empty() || isLineBreak(text_[length_ - 1])) lines_.push_back({length_, 0});
}

std::optional<std::int64_t> TextLayout::lineForIndex(std::int64_t index) const {
    if (index < 0 || index > length_) return std::nullopt;
    if (index == length_) return static_cast<std::int64_t>(lines_.size()) - 1;
    const auto found = std::upper_bound(lines_.begin(), lines_.end(), index,
                                        [](std::int64_t value, const TextRange& line) { return value < line.location; });
    return static_cast<std::int64_t>(found - lines_.begin()) - 1;
}

std::optional<TextRange> TextLayout::rangeForLine(std::int64_t line) const {
    if (line < 0 || line >= static_cast<std::int64_t>(lines_.size())) return std::nullopt;
    return lines_[static_cast<std::size_t>(line)];
}

Rect TextLayout::cellRect(std::int64_t line, std::int64_t column) const {
    return Rect(frame_.minX() + style_.insetX + static_cast<double>(column) * style_.advance,
                frame_.minY() + style_.insetY + static_cast<double>(line) * style_.lineHeight, style_.advance,
                style_.lineHeight);
}

std::pair<std::int64_t, std::int64_t> TextLayout::place(std::int64_t index) const {
    const std::int64_t line = *lineForIndex(index);
    if (index < length_ && isLineBreak(text_[index]) && style_.breakCharacterOnNextLine) return {line + 1, 0};
    return {line, index - lines_[static_cast<std::size_t>(line)].location};
}

std::optional<Rect> TextLayout::characterRect(std::int64_t index) const {
    if (index < 0 || index >= length_) return std::nullopt;
    const auto [line, column] = place(index);
    return cellRect(line, column);
}

std::optional<Rect> TextLayout::boundsForRange(TextRange range) const {
    if (range.location < 0 || range.length < 0 || range.location > length_) return std::nullopt;
    const std::int64_t end = range.length > length_ - range.location ? length_ : range.location + range.length;
    if (end == range.location) {
        const auto [line, column] = place(range.location);
        Rect caret = cellRect(line, column);
        caret.size.width = 0;
        return caret;
    }
    Rect bounds = *characterRect(range.location);
    for (std::int64_t index = range.location + 1; index < end; ++index) bounds = bounds.united(*characterRect(index));
    return bounds;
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
    if (end > range.location && isLineBreak(text_[static_cast<std::size_t>(end - 1)])) --end;
    for (std::int64_t index = range.location; index < end; ++index) {
        const auto cell = characterRect(index);
        if (cell && point.x < cell->minX() + cell->width() / 2) return index;
    }
    return end;
}

}  // namespace platform::desktop
