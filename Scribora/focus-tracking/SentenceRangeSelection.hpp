#pragma once

// Sentence ranges against a selection: ordering them, picking the sentences a
// selection touches and joining ranges into one. Ranges are in UTF-16 units of
// the parsed text.

#include "Scribora/proposal-cards/SentenceRange.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Scribora {

// Ascending by location; equal locations keep their order.
void sortSentenceRanges(std::vector<SentenceRangeRef>& sentenceRanges);

// The sentences sharing a character with the selection, in location order;
// when none does, the first sentence (in the given order) at most `maxDistance`
// characters away, else nothing.
std::vector<SentenceRangeRef> sentenceRangesOverlapping(SentenceRange::NSRange selection,
                                                        const std::vector<SentenceRangeRef>& sentenceRanges,
                                                        std::int64_t maxDistance);

// From the smallest location to the largest end; none for an empty list.
std::optional<SentenceRange::NSRange> combinedRange(const std::vector<SentenceRangeRef>& sentenceRanges);

}  // namespace Scribora
