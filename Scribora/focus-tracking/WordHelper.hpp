#pragma once

// The page helpers of Word and Pages documents, and the closing of Word's own
// spelling pop-up.

#include "ContentParser/TextPart.hpp"
#include "platform/accessibility/AXUIElement.hpp"
#include "platform/accessibility/AXValue.hpp"

#include <cstdint>
#include <vector>

namespace Scribora {

class WordHelper {
public:
    // The parts on screen within `visibleRect` (screen coordinates, top-left
    // origin), in order. A part of 10 points or less in height counts by the
    // frame of its page.
    static std::vector<ContentParser::TextPart> visibleTextParts(const std::vector<ContentParser::TextPart>& parts,
                                                                 const platform::accessibility::Rect& visibleRect);
    // Whether a page next to `index` has changed since it was parsed; true for
    // an index out of range.
    static bool checkForChangeInPages(std::int64_t nextToIndex, const std::vector<ContentParser::TextPart>& pageParts);
    // Cancels the pop-up of the document's split group; a failing cancel is reported.
    static void closeSpellcheckerPopup(const platform::accessibility::AXUIElement& focusElement);
};

}  // namespace Scribora
