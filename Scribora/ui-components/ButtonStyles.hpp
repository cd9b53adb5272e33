#pragma once

// The system's four push-button looks. Each hands its colours to
// ButtonModifier; the pressed state has no look of its own.
//
//   Button(Text("Continue"), next).buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false})

#include "Scribora/ui-components/ButtonModifier.hpp"

namespace Scribora {

// A filled pill in the theme colour with light text.
struct PrimaryButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;

    static platform::ui::Color textColor(ButtonTheme theme);
    static platform::ui::Color hoveredTextColor(ButtonTheme theme);
    ButtonModifier modifier() const;
    operator platform::ui::ButtonStyle() const;
};

// An outlined pill with theme-coloured text and outline.
struct SecondaryButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;

    ButtonModifier modifier() const;
    operator platform::ui::ButtonStyle() const;
};

// Theme-coloured text without fill or outline.
struct PlainButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;

    ButtonModifier modifier() const;
    operator platform::ui::ButtonStyle() const;
};

// A pill in the disabled-background colour whose fill stays on hover.
struct LoadingButton {
    ButtonSize size = ButtonSize::standard;
    ButtonTheme theme = ButtonTheme::brand;
    bool isDisabled = false;

    ButtonModifier modifier() const;
    operator platform::ui::ButtonStyle() const;
};

}  // namespace Scribora
