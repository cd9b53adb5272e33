#pragma once

// The one-line action row of the cards: an icon, a label, a hover highlight.
// It stands in for text insertion's CorrectionActionButton, built alongside;
// once that lands the cards build their actions from it and this goes.

#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

platform::ui::View cardActionButton(std::string label, std::string iconName, std::function<void()> action,
                                    platform::ui::Color iconTint);

}  // namespace Scribora
