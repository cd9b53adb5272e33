#pragma once

// The one-line action row of the proposal cards (ignore, add to dictionary,
// more options): a small tinted icon beside a label that fills the card's
// width, highlighted while the pointer is over it, running its action on a
// click.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

struct CorrectionActionButton {
    std::string label;
    ImageResource icon;
    std::function<void()> action;
    platform::ui::Color iconTint;
    // Where the row starts; the cards build it unhovered.
    bool hover = false;

    // The icon's fixed frame, whatever the label.
    static constexpr double kIconSide = 16;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
