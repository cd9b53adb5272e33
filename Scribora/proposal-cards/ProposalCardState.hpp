#pragma once

// What the one floating proposal card shows and how it is aligned. Everything
// that opens, changes or closes the card writes `activeProposal`; the card
// controller, the overlay's highlights and the checker follow it. Main thread
// only.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "Scribora/proposal-cards/SentenceRange.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"

#include <string>
#include <variant>
#include <vector>

namespace Scribora {

class ProposalCardState : public platform::reactive::ObservableObject {
public:
    // What the card shows. The sentence ranges are never null.
    class ActiveProposal {
    public:
        // The selection-tools menu for these sentences, in the order given.
        struct CoreToolsMenu {
            std::vector<SentenceRangeRef> sentenceRanges;
        };
        // A correction card (a premium recommendation card for a recommendation).
        struct Correction {
            CorrectionProposal proposal;
        };
        // The paraphrasing card for one sentence.
        struct Paraphrasing {
            SentenceRangeRef sentenceRange;
        };
        struct None {};
        struct MailSmartReply {};
        using Value = std::variant<CoreToolsMenu, Correction, Paraphrasing, None, MailSmartReply>;

        static ActiveProposal coreToolsMenu(std::vector<SentenceRangeRef> sentenceRanges);
        static ActiveProposal correction(CorrectionProposal proposal);
        static ActiveProposal paraphrasing(SentenceRangeRef sentenceRange);
        static ActiveProposal none();
        static ActiveProposal mailSmartReply();

        const Value& value() const { return value_; }
        bool isNone() const { return std::holds_alternative<None>(value_); }
        // The payload of each case; nullptr for the other cases.
        const std::vector<SentenceRangeRef>* coreToolsMenuSentenceRanges() const;
        const CorrectionProposal* correctionProposal() const;
        const SentenceRangeRef* paraphrasingSentenceRange() const;

        // One new sentence range, without rectangles, from the smallest start
        // to the largest end of the menu's sentences or of the paraphrased
        // sentence; none for the other cases and for an empty menu.
        SentenceRangeRef combinedSentenceRange() const;

        // "Core Tools Menu", "Correction Proposal: ...", "Paraphrasing Sentence
        // Range: ...", "None", "Mail Smart Reply". It can hold the user's
        // text: log it only as a private argument.
        std::string description() const;

        // The same case; menus with pairwise equal ranges, equal corrections,
        // paraphrased sentences with equal ranges. Rectangles of sentence
        // ranges take no part.
        friend bool operator==(const ActiveProposal& a, const ActiveProposal& b);

    private:
        // Made in place: a variant moved from a temporary makes g++ 12 warn of
        // reads of uninitialised storage.
        template <class Alternative>
        explicit ActiveProposal(Alternative alternative)
            : value_(std::in_place_type<Alternative>, std::move(alternative)) {}
        Value value_;
    };

    // Created on first use and kept until the process ends.
    static ProposalCardState& shared();
    ProposalCardState();
    ProposalCardState(const ProposalCardState&) = delete;
    ProposalCardState& operator=(const ProposalCardState&) = delete;

    // Every assignment publishes, before the value is stored; the three
    // setters below skip what is already shown.
    platform::reactive::Published<ActiveProposal> activeProposal{*this, ActiveProposal::none()};
    // The card window was last placed under the text or the widget: the card
    // content sits at the top of its window.
    platform::reactive::Published<bool> alignTop{*this, true};
    // The pointer is over the card content; not published.
    bool isCardHovered = false;

    // Shows the correction unless an equal one (rectangles included) is shown.
    void setActiveCorrection(const CorrectionProposal& proposal);
    // Shows the paraphrasing card for the sentence unless the open
    // paraphrasing card or selection-tools menu already shows that sentence
    // at the same place (an empty menu covers every sentence).
    void setActiveParaphrasing(const SentenceRangeRef& sentenceRange);
    // Shows the selection-tools menu for the sentences unless the open menu
    // has the same ranges (wherever they are on screen), or the open
    // paraphrasing card shows every one of them at the same place.
    void showCoreToolsMenu(const std::vector<SentenceRangeRef>& sentenceRanges);

private:
    platform::foundation::Logger log_;
};

}  // namespace Scribora
