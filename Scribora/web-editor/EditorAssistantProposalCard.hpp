#pragma once

// One match of the focused field in the sidebar's writing tab: its rule-type
// mark and title over the sentence with the replacement written in place.
// A tap expands it (at most one card is expanded: the one whose match is the
// shared selected proposal) to offer up to two replacements and Accept,
// Ignore and, for spelling, add to dictionary; a hovered collapsed card
// offers quick accept and ignore. Applying goes through the same correction
// helper as the cards over the other application.

#include "MXCore/TextError.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"
#include "platform/ui/State.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// The context phrase with the matched phrase (between pipes) struck through
// and the replacement after it in bold success colour; the phrase unchanged
// when it holds no piped match.
platform::ui::AttributedText editorAssistantContextText(const MXCore::TextError& match,
                                                        const std::optional<std::string>& replacement);

struct EditorAssistantProposalCard {
    using Selection = std::optional<MXCore::TextError>;

    platform::foundation::Logger log;
    MXCore::TextError coreProposal;
    platform::ui::Binding<Selection> selectedProposal;

    // The present fix values, the first two when there are three or more.
    std::vector<std::string> displayedFixes() const;
    // The picked fix, else the first fix's value (absent or not).
    std::optional<std::string> shownFix(const std::optional<std::string>& selectedFix) const;
    bool isExpanded() const;

    // `selectedFix` is the card's picked replacement at the press.
    platform::runtime::Task<void> applyFix(std::optional<std::string> selectedFix) const;
    platform::runtime::Task<void> ignore() const;
    void addToUserDictionary() const;
    // The checker's proposal for the match; after a scroll to it and 500 ms
    // when the checker does not hold it yet.
    platform::runtime::Task<std::optional<CorrectionProposal>> findCorrectionProposal() const;
    // Expands (picking the first displayed fix) or collapses the card.
    void toggleSelection(const platform::ui::Binding<std::optional<std::string>>& selectedFix) const;

    platform::ui::View body() const;

    // One replacement chip.
    struct FixOptionView {
        std::string fix;
        bool isSelected = false;

        platform::ui::View body() const;
    };

private:
    // "expanded" or "collapsed", judged now.
    std::string cardState() const;
    // `card_interaction` for an accept or ignore, with the match's details;
    // the source is `sourcePrefix` and the card's state.
    void reportMatchAction(const std::string& action, const std::string& sourcePrefix) const;
};

}  // namespace Scribora
