#pragma once

// The paraphrasing card of the toolbox: the modes to pick from, the
// paraphrase (or the card's loading, error or limit notice) and the footer.
// Everything shown comes from the card state, which the toolbox owns.

#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

class CoreToolsParaphrasingCardState;

struct CoreToolsParaphrasingCardView {
    CoreToolsParaphrasingCardState& cardState;
    std::function<void()> actionBack;

    // `pphr_interaction` "submitted-sentence", each time a paraphrase shows.
    void trackSubmittedSentence() const;
    // `coretools_character_limit_reached` in `three_beam`.
    static void trackCharacterLimitReached();

    platform::ui::View body() const;
};

}  // namespace Scribora
