#pragma once

// Turns the engine's matches into the corrections cards show and the overlay
// underlines: each match placed in the parsed tree of the check it came from,
// mapped back into element text and measured on screen.

#include "ContentParser/ParsedTree.hpp"
#include "MXCore/TextError.hpp"
#include "Scribora/proposal-cards/CorrectionProposal.hpp"

#include <optional>
#include <vector>

namespace Scribora {

class ProposalProcessor {
public:
    // One proposal per match, in the matches' order; a match whose range the
    // tree cannot map into element text gives none.
    static std::vector<CorrectionProposal> process(const std::vector<MXCore::TextError>& errors,
                                                   const ContentParser::ParsedTree& tree);
    static std::optional<CorrectionProposal> process(const MXCore::TextError& error,
                                                     const ContentParser::ParsedTree& tree);

    // The part whose parsed range holds `location`; none when no part does.
    static std::optional<ContentParser::TextPart> textPartHolding(std::int64_t location,
                                                                  const ContentParser::ParsedTree& tree);
    // The nearest multiple of 0.5, halves away from zero.
    static double roundedToHalf(double value);
    // The rectangle with each of its coordinates so rounded.
    static CorrectionProposal::Rect roundedToHalf(const CorrectionProposal::Rect& rect);
};

}  // namespace Scribora
