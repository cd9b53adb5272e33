/*
 * Maps four button styles to ButtonModifier values. Each modifier() fills the struct by position
 * from the size, theme and disabled flag, and the conversion to ui::ButtonStyle passes it to
 * styleOf(), whose closure applies it to the button's label. The styles differ in the fills they
 * give: primary has theme fills, secondary and plain have none, and loading has one fixed fill.
 */
#include "Scribora/ui-components/ButtonStyles.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

ui::ButtonStyle styleOf(const char* name, ButtonModifier modifier) {
    // The modifier is captured by value, so the style does not depend on the button struct that
    // made it.
    return ui::ButtonStyle{name, [modifier](const ui::ButtonConfiguration& configuration) {
                               return modifier.apply(configuration.label);
                           }};
}

}  // namespace

ui::Color PrimaryButton::textColor(ButtonTheme theme) {
    // The inversed fill is the inverse text colour: the default text reads on it in either scheme.
    return theme == ButtonTheme::inversed ? ColorResource::colorTextDefault().color()
                                          : ColorResource::colorTextInverseDefault().color();
}

ui::Color PrimaryButton::hoveredTextColor(ButtonTheme theme) {
    return theme == ButtonTheme::inversed ? ColorResource::colorBrandBold().color()
                                          : ColorResource::colorTextInverseDefault().color();
}

ButtonModifier PrimaryButton::modifier() const {
    // Order: size, text, hovered text, fill, hovered fill, bordered, disabled. Neighbouring
    // colours convert to each other's field types, so a swap would still compile.
    return {size, textColor(theme), hoveredTextColor(theme), color(theme), hoverColor(theme), false, isDisabled};
}
PrimaryButton::operator ui::ButtonStyle() const { return styleOf("PrimaryButton", modifier()); }

ButtonModifier SecondaryButton::modifier() const {
    // No fill in either state makes look() return clear; the true flag gives the outline a width
    // of 1 in the text colour.
    return {size, color(theme), hoverColor(theme), std::nullopt, std::nullopt, true, isDisabled};
}
SecondaryButton::operator ui::ButtonStyle() const { return styleOf("SecondaryButton", modifier()); }

ButtonModifier PlainButton::modifier() const {
    return {size, color(theme), hoverColor(theme), std::nullopt, std::nullopt, false, isDisabled};
}
PlainButton::operator ui::ButtonStyle() const { return styleOf("PlainButton", modifier()); }

ButtonModifier LoadingButton::modifier() const {
    const auto disabledFill = ColorResource::colorBgndDisabled().color();
    // The same fill in both places leaves only the text to change on hover.
    return {size, color(theme), hoverColor(theme), disabledFill, disabledFill, false, isDisabled};
}
LoadingButton::operator ui::ButtonStyle() const { return styleOf("LoadingButton", modifier()); }

}  // namespace Scribora
