#pragma once

// The card of an AI tool: the tool's icon and title, its result (or its
// loading, error or limit notice) and the footer's back, copy and apply.
// Everything shown comes from the card state, which the toolbox owns.

#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

class AIToolCardState;

struct AIToolCardView {
    AIToolCardState& cardState;
    std::function<void()> actionBack;

    // `ai_tool_interaction` "submitted-sentence", each time a result shows.
    void trackSubmittedSentence() const;
    // `coretools_character_limit_reached` in `toolbox`.
    static void trackCharacterLimitReached();

    platform::ui::View body() const;
};

}  // namespace Scribora
