/*
 * Answers questions about the current check from the state a check leaves behind: the parsed tree,
 * the status and the two correction lists. Sentence queries take a range in the parsed text and
 * either cut it from that text or map it, part by part, to screen rectangles. Nothing here asks
 * the engine or changes the published state. Parsers are the one thing made here, one for each
 * kind that is asked for.
 */
#include "Scribora/checking/Checker.hpp"

#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/checking/ProposalProcessor.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/TextPartRanges.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"

#include <algorithm>

namespace Scribora {

namespace runtime = platform::runtime;

Checker& Checker::shared() {
    // Held by pointer and never deleted, so no destructor runs at process exit.
    static Checker* const checker = new Checker(MXCoreTextFields::shared());
    return *checker;
}

Checker::Checker(MXCoreTextFields& textFields)
    : defaultSeparators(ContentParser::defaultSeparators()), log_(appLogger("Checker")), textFields_(textFields) {}

Checker::~Checker() = default;

ContentParser::AXContentParser& Checker::parser(ContentParser::ParserKind kind) {
    // Indexing inserts an empty pointer for a kind not seen before, which the next line fills. The
    // returned reference stays valid as other kinds are added, because the map holds pointers.
    auto& made = parsers_[kind];
    if (!made) made = ContentParser::makeParser(kind, defaultSeparators);
    return *made;
}

std::optional<CorrectionProposal> Checker::correctionProposal(const std::string& withID) const {
    for (const CorrectionProposal& proposal : correctionProposals.get()) {
        if (proposal.id == withID) return proposal;
    }
    return std::nullopt;
}

std::pair<ProposalCounts, ProposalCounts> Checker::proposalCounts(const SentenceRange& in) const {
    std::pair<ProposalCounts, ProposalCounts> counts;
    // The lists may hold entries under another status; both counts are then zero.
    if (!status->is(Status::Case::proposals)) return counts;
    const auto inside = [&in](const CorrectionProposal& proposal) {
        // Both ends must lie inside. For a sentence covering 10 to 30, a correction from 25 to 30
        // counts, but one from 28 to 33 does not.
        return proposal.parsedRange.location >= in.range.location && proposal.parsedRange.end() <= in.range.end();
    };
    for (const auto& proposal : correctionProposals.get()) {
        if (inside(proposal)) counts.first.add(proposal.type);
    }
    for (const auto& proposal : paywalledProposals.get()) {
        if (inside(proposal)) counts.second.add(proposal.type);
    }
    return counts;
}

std::vector<Checker::Rect> Checker::boundsForSentenceRange(const SentenceRange& sentenceRange) const {
    constexpr const char* method = "boundsForSentenceRange(_:)";
    if (!parsedTree) {
        log_.error("❌🖍️ %s > no current check", method);
        return {};
    }
    const NSRange range = sentenceRange.range;
    std::vector<Rect> rects;
    for (const TextPart& part : textPartsForParsedRange(range, parsedTree->allTextParts()).parts) {
        if (!part.isVisible) continue;
        // The share of the sentence that lies in this part.
        const std::int64_t start = std::max(range.location, part.parsedRange.location);
        const std::int64_t end = std::min(range.end(), part.parsedRange.end());
        // A sentence covering 10 to 30 and a part covering 25 to 60 share 25 to 30, so five units
        // are measured. A part that starts at 30 shares nothing and is skipped.
        if (end <= start) continue;
        const NSRange elementRange = part.elementRangeForParsedRange({start, end - start});
        if (elementRange.isNotFound() || elementRange.length < 1) continue;
        const NSRange onElement = rangeOnPartElement(part, elementRange);
        const auto lines = AccessibilityExtensions::lineRects(part.element, {onElement.location, onElement.length},
                                                              false);
        // A part that yields no lines adds nothing, while the other parts still contribute theirs.
        if (lines) rects.insert(rects.end(), lines->begin(), lines->end());
    }
    if (rects.empty()) log_.error("❌🖍️ %s > no visible bounds for %{public}s", method, sentenceRange.description());
    return rects;
}

runtime::Task<std::optional<std::u16string>> Checker::textForSentenceRange(SentenceRangeRef sentenceRange) const {
    co_await runtime::hopTo(runtime::Executor::main());
    if (!parsedTree || !sentenceRange) co_return std::nullopt;
    const NSRange range = sentenceRange->range;
    const std::u16string text = parsedTree->parsedText();
    // The length is compared with what is left after the location, so a huge length cannot
    // overflow a sum. In a text of 10 units, location 8 with length 3 fails because only 2 remain.
    if (range.location < 0 || range.length <= 0 || range.location > static_cast<std::int64_t>(text.size()) ||
        range.length > static_cast<std::int64_t>(text.size()) - range.location) {
        co_return std::nullopt;
    }
    co_return text.substr(static_cast<std::size_t>(range.location), static_cast<std::size_t>(range.length));
}

std::optional<ContentParser::TextPart> Checker::textPartForCoreProposal(const MXCore::TextError& match) const {
    if (parsedTree) {
        // Only the start of the match decides; its end may reach into another part.
        if (auto part = ProposalProcessor::textPartHolding(match.start, *parsedTree)) return part;
    }
    log_.error("%s > no text part holds the match at %lld", "textPartForCoreProposal(_:)", match.start);
    return std::nullopt;
}

std::optional<std::u16string> Checker::getFullText(const std::string& fromApp) const {
    constexpr const char* method = "getFullText(fromApp:)";
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus || !focus->element) {
        log_.error("%s > no focus element", method);
        return std::nullopt;
    }
    // The caller's application and the focused one must both be Mail, so a request that outlives a
    // switch of application gets nothing.
    if (fromApp != "com.apple.mail" || focus->app.appInfo.bundleID != fromApp) return std::nullopt;
    auto webArea = AccessibilityExtensions::ancestor(*focus->element, "AXWebArea");
    if (!webArea) webArea = AccessibilityExtensions::firstDescendant(*focus->element, "AXWebArea");
    if (!webArea) return std::nullopt;
    return AccessibilityExtensions::fullTextViaTextMarkers(*webArea);
}

}  // namespace Scribora
