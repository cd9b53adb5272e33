#pragma once

#include "Scribora/ui-components/RatingPromptView.hpp"

#include <functional>

namespace Scribora {

// One choice of the rating prompt: its emoji over its label, on a card
// (plain) or a translucent tile with shadows (popover).
struct RatingButton {
    bool menuBarStyle = false;
    RatingPromptView::Rating rating = RatingPromptView::Rating::ok;
    std::function<void()> action;
    double cornerRadius = 6;
    double hPadding = 4;
    double vPadding = 4;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
