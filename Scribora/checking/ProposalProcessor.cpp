/*
 * Each match passes through the single-match process, which first maps its parsed range into
 * element text and gives up if that fails. The parts the mapping returns are then measured on
 * screen by errorBounds, while the part holding the start and the block-end test are looked up
 * among all parts of the tree. The vector overload repeats this per match and leaves out those
 * without a result. Nothing is kept between calls; the rectangles depend on what the accessibility
 * elements report at that moment.
 */
#include "Scribora/checking/ProposalProcessor.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace Scribora {

namespace {

using ContentParser::ParsedTree;
using ProposalRect = CorrectionProposal::Rect;

// A part without a role counts as not being a web area and is measured line by line.
bool isWebArea(const TextPart& part) {
    return part.elementRole && *part.elementRole == AccessibilityExtensions::AXRoles::webArea;
}

// The screen rectangles of the error's share of each part it touches, one per
// visual line, rounded; empty ones dropped.
std::vector<ProposalRect> errorBounds(NSRange parsedRange, const std::vector<TextPart>& parts) {
    std::vector<ProposalRect> bounds;
    for (const TextPart& part : parts) {
        // The share is the overlap of two half-open ranges: an error at 10..25 over parts 0..20
        // and 20..40 gives 10..20 and then 20..25. A part that merely touches the error, or an
        // error of length zero, gives an empty overlap and is skipped.
        const std::int64_t start = std::max(parsedRange.location, part.parsedRange.location);
        const std::int64_t end = std::min(parsedRange.end(), part.parsedRange.end());
        if (end <= start) continue;
        const NSRange elementRange = part.elementRangeForParsedRange({start, end - start});
        if (elementRange.isNotFound() || elementRange.length < 1) continue;
        std::vector<ProposalRect> lines;
        // A web area is asked by text marker location and yields at most one rectangle for the
        // whole share, even when it wraps. Elsewhere the range is first translated by
        // rangeOnPartElement and yields a list of rectangles. If either query has no answer, the
        // part adds nothing and the proposal is still made.
        if (isWebArea(part)) {
            if (auto rect = AccessibilityExtensions::boundsForTextMarkerLocation(part.element, elementRange.location,
                                                                                 elementRange.length)) {
                lines.push_back(*rect);
            }
        } else {
            const NSRange onElement = rangeOnPartElement(part, elementRange);
            if (auto rects = AccessibilityExtensions::lineRects(part.element, {onElement.location, onElement.length},
                                                                false)) {
                lines = std::move(*rects);
            }
        }
        for (const ProposalRect& line : lines) {
            const ProposalRect rounded = ProposalProcessor::roundedToHalf(line);
            // Tested after rounding, so a sliver 0.2 wide becomes 0 and is dropped, while one 0.25
            // wide becomes 0.5 and stays.
            if (rounded.width() > 0 && rounded.height() > 0) bounds.push_back(rounded);
        }
    }
    return bounds;
}

// The part that holds the error's end ends its parsed text with a block's
// separator right after the error.
bool endsAtEndOfBlock(std::int64_t end, const std::vector<TextPart>& parts) {
    for (const TextPart& part : parts) {
        // Both bounds are inclusive because `end` is the offset after the error's last character.
        // The first part that fits decides: for a block 0..20 with a one-character separator, 19
        // gives true and 20 gives false, even if another part starts at 20. The cast keeps the
        // subtraction signed.
        if (part.parsedRange.location <= end && end <= part.parsedRange.end()) {
            return part.type == ContentParser::TextPartType::block &&
                   end == part.parsedRange.end() - static_cast<std::int64_t>(part.separator.size());
        }
    }
    return false;
}

}  // namespace

// Doubling turns half steps into whole ones: 10.3 becomes 20.6, rounds to 21 and gives 10.5.
double ProposalProcessor::roundedToHalf(double value) { return std::round(value * 2) / 2; }

// Width and height are rounded by themselves, not derived from rounded edges, so the far edge can
// differ from its own rounding: x 0.2 and width 10.2 end at 10, though 10.4 alone would round to
// 10.5.
ProposalRect ProposalProcessor::roundedToHalf(const ProposalRect& rect) {
    return ProposalRect(roundedToHalf(rect.minX()), roundedToHalf(rect.minY()), roundedToHalf(rect.width()),
                        roundedToHalf(rect.height()));
}

std::optional<TextPart> ProposalProcessor::textPartHolding(std::int64_t location, const ParsedTree& tree) {
    for (const TextPart& part : tree.allTextParts()) {
        // Half-open, so a location on the border of two adjoining parts belongs to the later one,
        // and an empty part holds nothing. The caller gets a copy of the part.
        if (part.parsedRange.location <= location && location < part.parsedRange.end()) return part;
    }
    return std::nullopt;
}

std::optional<CorrectionProposal> ProposalProcessor::process(const MXCore::TextError& error, const ParsedTree& tree) {
    const NSRange parsedRange{error.start, error.length};
    const auto& parts = tree.allTextParts();
    const ElementRangeAndParts located = textPartsForParsedRange(parsedRange, parts);
    if (located.elementRange.isNotFound()) return std::nullopt;

    CorrectionProposal proposal;
    proposal.id = error.id;
    if (!error.rule.id.empty()) proposal.ruleId = error.rule.id;
    proposal.type = RuleType(error);
    proposal.title = error.displayTitle().value_or(localizedText("ErrorCardMatchTitleFallback"));
    proposal.message = error.displayMessage().value_or("");
    proposal.textPart = textPartHolding(error.start, tree);
    // An offset within the part's parsed text: an error at 26 in a part starting at 20 gives 6.
    // When no part holds the start, it stays the offset in the whole parsed text. The next two
    // fields come from the mapped element range instead.
    proposal.locationInElement = error.start - (proposal.textPart ? proposal.textPart->parsedRange.location : 0);
    proposal.absoluteElementLocation = located.elementRange.location;
    proposal.totalElementLength = located.elementRange.length;
    proposal.text = error.originalPhrase;
    proposal.replacements = error.fixes;
    proposal.contextPhrase = error.contextPhrase;
    proposal.isPicky = error.isPicky;
    proposal.bounds = errorBounds(parsedRange, located.parts);
    if (error.rule.urls && !error.rule.urls->empty()) proposal.moreInfoURL = error.rule.urls->front().value;
    proposal.parsedRange = parsedRange;
    proposal.coreProposal = error;
    if (error.rule.category) proposal.categoryName = error.rule.category->name;
    proposal.textDiffs = error.rule.textDiffs.value_or(std::vector<MXCore::TextDiff>{});
    proposal.isAtEndOfBlock = endsAtEndOfBlock(parsedRange.end(), parts);
    return proposal;
}

std::vector<CorrectionProposal> ProposalProcessor::process(const std::vector<MXCore::TextError>& errors,
                                                           const ParsedTree& tree) {
    std::vector<CorrectionProposal> proposals;
    proposals.reserve(errors.size());
    for (const MXCore::TextError& error : errors) {
        if (auto proposal = process(error, tree)) proposals.push_back(std::move(*proposal));
    }
    return proposals;
}

}  // namespace Scribora
