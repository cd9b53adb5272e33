#pragma once

// The card of a premium recommendation: its one replacement as a word diff
// that is applied when clicked, then Ignore, turning such recommendations off,
// and More.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct PremiumRecommendationCardView {
    CorrectionProposal proposal;
    int displayedSuggestionLimit = 1;

    platform::ui::View body() const;
};

// The replacement row: the category and hint over the word diff.
struct PremiumRecommendationProposalView {
    CorrectionProposal proposal;
    std::string replacement;
    std::string category;
    std::optional<std::string> hint;

    platform::ui::View body() const;
};

}  // namespace Scribora
