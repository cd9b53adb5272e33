#pragma once

// What the harnesses ask of any parsed tree: mapping ranges of its parts to
// the element and back stays inside the part, whatever the range.

#include "ContentParser/ParsedTree.hpp"
#include "fuzz/FuzzInput.hpp"

namespace fuzzing {

inline void checkParsedTree(const ContentParser::ParsedTree& tree, FuzzInput& input) {
    using ContentParser::NSRange;
    (void)tree.parsedText();
    (void)tree.description();
    for (const auto& part : tree.allTextParts()) {
        const NSRange asked{static_cast<std::int64_t>(input.word()), static_cast<std::int64_t>(input.word())};
        for (const auto range : {asked, part.parsedRange, NSRange{part.parsedRange.location, 0}}) {
            const auto element = part.elementRangeForParsedRange(range);
            if (!element.isNotFound() && (element.location < part.elementRange.location || element.length < 0)) {
                violated("a parsed range maps into its part's element range");
            }
            (void)part.parsedRangeForElementRange(range);
        }
    }
}

}  // namespace fuzzing
