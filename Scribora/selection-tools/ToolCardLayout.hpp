#pragma once

// What every tool card is made of: its header, the content for the state's
// status and the footer, whose copy and apply act on a result only.

#include "platform/ui/View.hpp"

#include <functional>
#include <optional>

namespace Scribora {

class CoreToolCardState;

struct ToolCardLayout {
    CoreToolCardState& cardState;
    std::optional<platform::ui::View> header;
    bool showDiff = false;
    std::function<void()> onShowResult;
    std::function<void()> onShowAbsoluteCharacterLimitReached;
    std::function<void()> actionBack;

    platform::ui::View body() const;
};

}  // namespace Scribora
