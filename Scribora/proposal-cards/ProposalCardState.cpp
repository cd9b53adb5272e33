/*
 * Keeps what the card currently shows, as one of several alternatives, and decides whether a
 * request changes it. The typed accessors return a pointer into the held value, or null when
 * another alternative is active, and equality, the description and the combined range choose their
 * case through them. The setters of the state first compare the request with the current value and
 * return without assigning when it is already covered, so subscribers are not told of a change
 * that is none.
 */
#include "Scribora/proposal-cards/ProposalCardState.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

#include <algorithm>

namespace Scribora {

using ActiveProposal = ProposalCardState::ActiveProposal;

namespace {

// Compares the sentences themselves, not the pointers, in order and with equal length: the same
// two sentences in swapped order count as different. No reference may be null.
bool sameRanges(const std::vector<SentenceRangeRef>& a, const std::vector<SentenceRangeRef>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SentenceRangeRef& x, const SentenceRangeRef& y) { return *x == *y; });
}

// Whether every sentence of `sentences` is `shown`, at the same place.
bool allShownAs(const std::vector<SentenceRangeRef>& sentences, const SentenceRange& shown) {
    // True for an empty list as well, since all_of finds nothing to refuse.
    return std::all_of(sentences.begin(), sentences.end(),
                       [&](const SentenceRangeRef& sentence) { return showSameSentence(*sentence, shown); });
}

}  // namespace

// ---- ActiveProposal -------------------------------------------------------------

ActiveProposal ActiveProposal::coreToolsMenu(std::vector<SentenceRangeRef> sentenceRanges) {
    return ActiveProposal(CoreToolsMenu{std::move(sentenceRanges)});
}
ActiveProposal ActiveProposal::correction(CorrectionProposal proposal) {
    return ActiveProposal(Correction{std::move(proposal)});
}
ActiveProposal ActiveProposal::paraphrasing(SentenceRangeRef sentenceRange) {
    return ActiveProposal(Paraphrasing{std::move(sentenceRange)});
}
ActiveProposal ActiveProposal::none() { return ActiveProposal(None{}); }
ActiveProposal ActiveProposal::mailSmartReply() { return ActiveProposal(MailSmartReply{}); }

// The pointer is valid only until this proposal is assigned or destroyed; the two accessors below
// follow the same rule.
const std::vector<SentenceRangeRef>* ActiveProposal::coreToolsMenuSentenceRanges() const {
    const auto* menu = std::get_if<CoreToolsMenu>(&value_);
    return menu ? &menu->sentenceRanges : nullptr;
}

const CorrectionProposal* ActiveProposal::correctionProposal() const {
    const auto* correction = std::get_if<Correction>(&value_);
    return correction ? &correction->proposal : nullptr;
}

const SentenceRangeRef* ActiveProposal::paraphrasingSentenceRange() const {
    const auto* paraphrasing = std::get_if<Paraphrasing>(&value_);
    return paraphrasing ? &paraphrasing->sentenceRange : nullptr;
}

// Spans from the earliest start to the latest end, gaps included and whatever the order of the
// list. Sentences at 10 to 20 and 35 to 50 give location 10 and length 40. Null for a menu without
// sentences and for the alternatives that carry none.
SentenceRangeRef ActiveProposal::combinedSentenceRange() const {
    std::vector<SentenceRangeRef> sentences;
    if (const auto* menu = coreToolsMenuSentenceRanges()) sentences = *menu;
    // A proposal is either a menu or a paraphrasing, so at most one of these two assignments runs.
    if (const auto* sentence = paraphrasingSentenceRange()) sentences = {*sentence};
    if (sentences.empty()) return nullptr;
    std::int64_t start = sentences.front()->range.location;
    std::int64_t end = sentences.front()->range.end();
    for (const auto& sentence : sentences) {
        start = std::min(start, sentence->range.location);
        end = std::max(end, sentence->range.end());
    }
    return SentenceRange::make({start, end - start});
}

std::string ActiveProposal::description() const {
    if (std::holds_alternative<CoreToolsMenu>(value_)) return "Core Tools Menu";
    if (const auto* proposal = correctionProposal()) return "Correction Proposal: " + proposal->description();
    if (const auto* sentence = paraphrasingSentenceRange()) {
        return "Paraphrasing Sentence Range: " + (*sentence)->description();
    }
    if (isNone()) return "None";
    // The one alternative left at this point; a new one needs its own test above, or it would be
    // described as a smart reply.
    return "Mail Smart Reply";
}

bool operator==(const ActiveProposal& a, const ActiveProposal& b) {
    // Once the indexes match, each accessor that gives a pointer for `a` gives one for `b` too,
    // which the dereferences below depend on.
    if (a.value_.index() != b.value_.index()) return false;
    if (const auto* menu = a.coreToolsMenuSentenceRanges()) return sameRanges(*menu, *b.coreToolsMenuSentenceRanges());
    if (const auto* proposal = a.correctionProposal()) return *proposal == *b.correctionProposal();
    if (const auto* sentence = a.paraphrasingSentenceRange()) return **sentence == **b.paraphrasingSentenceRange();
    // Reached by the alternatives without data, which are equal as soon as their kind is.
    return true;
}

// ---- ProposalCardState ------------------------------------------------------------

ProposalCardState& ProposalCardState::shared() {
    // Allocated and never deleted, so the state can still be used by code that runs while other
    // statics are destroyed at exit.
    static ProposalCardState* const state = new ProposalCardState();
    return *state;
}

ProposalCardState::ProposalCardState() : log_(appLogger("ProposalCardState")) {}

void ProposalCardState::setActiveCorrection(const CorrectionProposal& proposal) {
    const auto* shown = activeProposal->correctionProposal();
    // An equal proposal is dropped, which is why the controller places and orders the panel front
    // itself after this call.
    if (shown && *shown == proposal) return;
    activeProposal = ActiveProposal::correction(proposal);
}

void ProposalCardState::setActiveParaphrasing(const SentenceRangeRef& sentenceRange) {
    const ActiveProposal& current = activeProposal;
    bool covered = false;
    // An open menu covers the request when all its sentences are this one at the same place, so
    // the menu stays. A menu that also holds another sentence is replaced by the paraphrasing
    // card.
    if (const auto* menu = current.coreToolsMenuSentenceRanges()) covered = allShownAs(*menu, *sentenceRange);
    if (const auto* shown = current.paraphrasingSentenceRange()) covered = showSameSentence(**shown, *sentenceRange);
    if (covered) return;
    activeProposal = ActiveProposal::paraphrasing(sentenceRange);
}

void ProposalCardState::showCoreToolsMenu(const std::vector<SentenceRangeRef>& sentenceRanges) {
    const ActiveProposal& current = activeProposal;
    if (const auto* menu = current.coreToolsMenuSentenceRanges(); menu && sameRanges(*menu, sentenceRanges)) return;
    // The reverse case: asking for the menu of the sentence already being paraphrased leaves the
    // paraphrasing card open. If the request includes any other sentence, the menu takes over.
    if (const auto* shown = current.paraphrasingSentenceRange(); shown && allShownAs(sentenceRanges, **shown)) return;
    activeProposal = ActiveProposal::coreToolsMenu(sentenceRanges);
}

}  // namespace Scribora
