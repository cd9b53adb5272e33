#pragma once

// The look every card of the menu-bar popover shares: padding, a solid or
// blurred background, continuous rounded corners, a soft double shadow and a
// hairline border.

#include "platform/ui/View.hpp"

#include <optional>
#include <string>

namespace Scribora {

struct MenuBarCardBackgroundModifier {
    // None draws the popover's blur behind the card.
    std::optional<platform::ui::Color> backgroundColor;
    double cornerRadius = 12;
    double padding = 12;

    platform::ui::View apply(const platform::ui::View& content) const;
};

// The card chrome with corner radius 12 and padding 12.
platform::ui::View menuBarCardBackground(const platform::ui::View& content,
                                         std::optional<platform::ui::Color> backgroundColor = std::nullopt);

// A card's section title: 14-point semibold text, 8 points in from the leading edge.
platform::ui::View menuBarSectionTitle(const std::string& text);

}  // namespace Scribora
