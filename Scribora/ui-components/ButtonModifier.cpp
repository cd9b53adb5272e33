/*
 * Turns a set of colours, a size and flags into a finished button view. apply() sets up the hover
 * state and calls body() with its current value; body() asks look() for the colours, outline and
 * opacity and puts them on the content. look() depends only on the struct's fields and its
 * argument, so a hover state can be examined without a live view.
 */
#include "Scribora/ui-components/ButtonModifier.hpp"

#include "Scribora/settings-store/AppFonts.hpp"

namespace Scribora {

namespace ui = platform::ui;

ButtonModifier::Look ButtonModifier::look(bool hovered) const {
    Look look;
    look.text = hovered && foregroundHover ? *foregroundHover : foreground;
    // Hover fill first, then the normal fill, then clear: with only background set, hovering
    // leaves the fill as it is.
    if (hovered && backgroundHover) look.fill = *backgroundHover;
    else if (background) look.fill = *background;
    else look.fill = ui::Color::clear();
    look.outlineWidth = bordered ? 1 : 0;
    look.opacity = isDisabled ? 0.5 : 1;
    return look;
}

const ui::Font& ButtonModifier::font(ButtonSize size) {
    return size == ButtonSize::small ? AppFont::openSansSemiBold14() : AppFont::openSansSemiBold16();
}

ui::EdgeInsets ButtonModifier::padding(ButtonSize size) {
    const double vertical = size == ButtonSize::small ? 4 : 8;
    const double horizontal = size == ButtonSize::small ? 12 : 20;
    return ui::EdgeInsets{vertical, horizontal, vertical, horizontal};
}

double ButtonModifier::cornerRadius(ButtonSize size) { return size == ButtonSize::small ? 16 : 20; }

ui::View ButtonModifier::body(ui::View content, bool hovered) const {
    const Look current = look(hovered);
    // The same shape clips the fill and carries the stroke, so both follow one corner radius.
    const auto outline = ui::Shape::roundedRectangle(cornerRadius(size), ui::RoundedCornerStyle::continuous);
    ui::StrokeStyle stroke;
    stroke.lineWidth = current.outlineWidth;
    return content.font(font(size))
        .foregroundColor(current.text)
        .padding(padding(size))
        .background(current.fill)
        .clipShape(outline)
        .overlay(ui::Stroke(outline, current.text, stroke))
        .opacity(current.opacity);
}

ui::View ButtonModifier::apply(ui::View content) const {
    // The closures may run after this struct is gone, so they hold a copy.
    const ButtonModifier modifier = *this;
    return ui::WithState<bool>(false, [modifier, content](ui::Binding<bool> hovered) {
        const bool disabled = modifier.isDisabled;
        return modifier.body(content, hovered.get()).onHover([hovered, disabled](bool inside) {
            // look() does not test isDisabled when it picks colours; a disabled button stays
            // unhovered because only false is stored here.
            hovered.set(inside && !disabled);
        });
    });
}

}  // namespace Scribora
