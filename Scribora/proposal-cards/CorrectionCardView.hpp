#pragma once

// The card of a correction: its first replacements as rows that write the
// replacement when clicked, then Ignore, Add to dictionary (spelling matches
// only) and More, which opens the editor assistant.

#include "Scribora/proposal-cards/CorrectionProposal.hpp"
#include "platform/ui/View.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

struct CorrectionCardView {
    CorrectionProposal proposal;
    int displayedSuggestionLimit = 3;

    platform::ui::View body() const;
};

// One replacement: the category line (first row only) over the change.
struct CorrectionItemView {
    CorrectionProposal correctionProposal;
    std::string replacement;
    std::optional<std::string> category;

    // A piece of the shown change: inserted (`removed` false), removed (true)
    // or unchanged (none).
    struct Piece {
        std::string text;
        std::optional<bool> removed;
        bool operator==(const Piece&) const = default;
    };
    // The pieces of this row's change, in order.
    std::vector<Piece> pieces() const;

    platform::ui::View body() const;
    // The view of one piece. Short inserted and removed pieces are boxed so that a
    // comma or a space stays visible.
    static platform::ui::View diffPartView(const std::string& text, std::optional<bool> removed);
};

// The More label with the product name filled in, by plain replacement.
std::string moreActionLabel();

}  // namespace Scribora
