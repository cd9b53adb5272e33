#pragma once

// One sentence (or a span of sentences) of the checked text, by its range in
// the parsed text. An object computes its screen rectangles on first read and
// keeps them for good: fresh positions come only with the fresh sentence
// ranges of a new check. So the object is shared, never copied.

#include "ContentParser/TextPartType.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class SentenceRange {
public:
    using NSRange = ContentParser::NSRange;
    using Rect = platform::accessibility::Rect;

    explicit SentenceRange(NSRange range) : range(range) {}
    static std::shared_ptr<SentenceRange> make(NSRange range) { return std::make_shared<SentenceRange>(range); }
    SentenceRange(const SentenceRange&) = delete;
    SentenceRange& operator=(const SentenceRange&) = delete;

    // Location and length in UTF-16 units of the parsed text.
    const NSRange range;

    // Global screen rectangles (top-left origin, y downwards), one per visual
    // line: on first read the checker's, for the current check (none when no
    // check is current or the sentence is not visible, and then none for good).
    const std::vector<Rect>& bounds() const;
    // What bounds() keeps; none until its first read.
    const std::optional<std::vector<Rect>>& cachedBounds() const { return bounds_; }

    // "Text range: 10 <-> 25": the location and the end.
    std::string description() const;

    // Equal ranges; the rectangles and the object take no part.
    friend bool operator==(const SentenceRange& a, const SentenceRange& b) { return a.range == b.range; }

private:
    mutable std::optional<std::vector<Rect>> bounds_;
};

using SentenceRangeRef = std::shared_ptr<SentenceRange>;

// The same sentence on screen: equal ranges and exactly the same rectangles
// (which fills the cache of both).
bool showSameSentence(const SentenceRange& a, const SentenceRange& b);

}  // namespace Scribora
