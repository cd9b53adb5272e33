#pragma once

// The body of every tool card: the one view that stands for the card's
// status. The card around it places and sizes it.

#include "Scribora/selection-tools/CoreToolStatus.hpp"
#include "platform/ui/View.hpp"

#include <functional>

namespace Scribora {

struct ToolCardContentView {
    CoreToolStatus status;
    bool showDiff = false;
    std::function<void()> onShowResult;  // each time the result comes on screen
    std::function<void()> onShowAbsoluteCharacterLimitReached;  // each time the absolute-limit notice does

    platform::ui::View body() const;
};

}  // namespace Scribora
