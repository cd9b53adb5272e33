/*
 * Reads a sentence's rectangles from the checker once, and compares two sentences by range and
 * then by rectangles.
 */
#include "Scribora/proposal-cards/SentenceRange.hpp"

#include "Scribora/checking/Checker.hpp"

namespace Scribora {

const std::vector<SentenceRange::Rect>& SentenceRange::bounds() const {
    if (!bounds_) bounds_ = Checker::shared().boundsForSentenceRange(*this);
    return *bounds_;
}

std::string SentenceRange::description() const {
    return "Text range: " + std::to_string(range.location) + " <-> " + std::to_string(range.end());
}

bool showSameSentence(const SentenceRange& a, const SentenceRange& b) {
    // Different ranges settle it without computing either sentence's rectangles.
    return a == b && a.bounds() == b.bounds();
}

}  // namespace Scribora
