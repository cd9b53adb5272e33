#pragma once

// A centred headline and explanation that stands in a card's body when a
// tool cannot give a result. The texts come localized.

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

struct ToolBoxErrorView {
    std::string title;
    std::string description;

    platform::ui::View body() const;
};

// The headline and explanation a notice of a card shows: SemiBold 14 over
// Regular 12, centred, 4 points apart.
platform::ui::View toolCardNoticeTexts(const std::string& title, const std::string& description);

}  // namespace Scribora
