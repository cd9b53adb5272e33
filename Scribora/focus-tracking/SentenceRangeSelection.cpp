#include "Scribora/focus-tracking/SentenceRangeSelection.hpp"

#include <algorithm>

namespace Scribora {

void sortSentenceRanges(std::vector<SentenceRangeRef>& sentenceRanges) {
    std::stable_sort(sentenceRanges.begin(), sentenceRanges.end(),
                     [](const SentenceRangeRef& a, const SentenceRangeRef& b) {
                         return a->range.location < b->range.location;
                     });
}

std::vector<SentenceRangeRef> sentenceRangesOverlapping(SentenceRange::NSRange selection,
                                                        const std::vector<SentenceRangeRef>& sentenceRanges,
                                                        std::int64_t maxDistance) {
    // Negative when the two share characters, 0 when they touch, else the gap.
    const auto distance = [&](const SentenceRange& sentence) {
        return std::max(selection.location, sentence.range.location) - std::min(selection.end(), sentence.range.end());
    };
    std::vector<SentenceRangeRef> overlapping;
    for (const auto& sentence : sentenceRanges) {
        if (distance(*sentence) < 0) overlapping.push_back(sentence);
    }
    if (!overlapping.empty()) {
        sortSentenceRanges(overlapping);
        return overlapping;
    }
    for (const auto& sentence : sentenceRanges) {
        if (distance(*sentence) <= maxDistance) return {sentence};
    }
    return {};
}

std::optional<SentenceRange::NSRange> combinedRange(const std::vector<SentenceRangeRef>& sentenceRanges) {
    if (sentenceRanges.empty()) return std::nullopt;
    std::int64_t start = sentenceRanges.front()->range.location;
    std::int64_t end = sentenceRanges.front()->range.end();
    for (const auto& sentence : sentenceRanges) {
        start = std::min(start, sentence->range.location);
        end = std::max(end, sentence->range.end());
    }
    return SentenceRange::NSRange{start, end - start};
}

}  // namespace Scribora
