#pragma once

// A tool's result in a card: plain, or as the words it adds to the selected
// text, revealed from the top each time it is shown.

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

struct CoreToolResultView {
    std::string inputText;
    std::string suggestion;
    bool showDiff = false;

    platform::ui::View body() const;
};

}  // namespace Scribora
