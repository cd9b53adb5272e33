#pragma once

// The one look behind every button style: font, padding, fill, corner
// radius and outline by size, the colours the style hands in, hover and the
// disabled look. The styles differ only in the colours they pass.

#include "Scribora/ui-components/ButtonTheme.hpp"
#include "platform/ui/View.hpp"

#include <optional>

namespace Scribora {

struct ButtonModifier {
    ButtonSize size = ButtonSize::standard;
    // Text, and outline when bordered.
    platform::ui::Color foreground;
    // Text and outline while hovered; none keeps `foreground`.
    std::optional<platform::ui::Color> foregroundHover;
    // Fill; none is fully transparent.
    std::optional<platform::ui::Color> background;
    // Fill while hovered; none keeps `background`.
    std::optional<platform::ui::Color> backgroundHover;
    bool bordered = false;
    // Half opacity, and the pointer never counts as hovering.
    bool isDisabled = false;

    // What the button shows in one hover state.
    struct Look {
        platform::ui::Color text;
        platform::ui::Color fill;
        double outlineWidth = 0;
        double opacity = 1;
        bool operator==(const Look&) const = default;
    };
    Look look(bool hovered) const;

    static const platform::ui::Font& font(ButtonSize size);
    static platform::ui::EdgeInsets padding(ButtonSize size);
    static double cornerRadius(ButtonSize size);

    // `content` with the look applied; the hover state lives with the view.
    platform::ui::View apply(platform::ui::View content) const;
    // The look for a given hover state, without the state (the stateful
    // body above draws through it).
    platform::ui::View body(platform::ui::View content, bool hovered) const;
};

}  // namespace Scribora
