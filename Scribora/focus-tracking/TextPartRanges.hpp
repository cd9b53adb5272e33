#pragma once

// Lookups over the parsed text parts of a focused editor by range. Ranges are
// locations and lengths in UTF-16 units; a range's end is its location plus
// its length.

#include "ContentParser/TextPart.hpp"

#include <vector>

namespace Scribora {

using ContentParser::NSRange;
using ContentParser::TextPart;

// The parts whose element range overlaps the range, in order; an empty range
// at the very end of a part takes that part.
std::vector<TextPart> textPartsOverlappingElementRange(NSRange elementRange, const std::vector<TextPart>& parts);

struct ElementRangeAndParts {
    // Not found (the platform's not-found location) when no part holds the
    // range; callers take that as no range at all.
    NSRange elementRange;
    std::vector<TextPart> parts;
};
// The element range of a parsed range and the parts it touches. An empty range
// at the end of the last part maps to that part's end.
ElementRangeAndParts textPartsForParsedRange(NSRange parsedRange, const std::vector<TextPart>& parts);

// An element range of the part as its own element counts it, for measuring
// on that element. Element ranges count the texts of all earlier parts as if
// they stood one after the other; a static text's part (and a part whose
// selections are relative to its element) holds just its element's text, so
// its element counts from the part's start.
NSRange rangeOnPartElement(const TextPart& part, NSRange elementRange);

}  // namespace Scribora
