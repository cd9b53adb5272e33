#pragma once

#include "platform/ui/View.hpp"

#include <string>

namespace Scribora {

// One row of a check list: a check-mark icon beside a text that wraps over
// as many lines as it needs. The row keeps the text it was created with for
// as long as it keeps its place.
struct CheckListItemView {
    std::string text;

    static constexpr double kIconSide = 20;
    static constexpr double kSpacing = 8;

    platform::ui::View body() const;
    operator platform::ui::View() const { return body(); }
};

}  // namespace Scribora
