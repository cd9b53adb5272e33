#pragma once

// One text view made of an attributed string: each run is styled by the
// TextStyle values stored among its attributes, in the order the run holds
// them, and the runs join into one text that wraps and aligns as one.

#include "platform/foundation/AttributedString.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <string>

namespace Scribora {

struct TextStyle {
    // The key its owner stores it under in the attributed string.
    std::string key;
    std::function<platform::ui::View(platform::ui::View)> apply;
};

struct StyledText {
    platform::foundation::AttributedString attributedString;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
