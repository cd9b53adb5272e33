/*
 * Builds the card's action row as a plain-styled button that holds its own hover flag: onHover
 * writes the flag through the binding, and the builder reads it to choose the row's background.
 */
#include "Scribora/proposal-cards/CardActionButton.hpp"

namespace Scribora {

using namespace platform::ui;

View cardActionButton(std::string label, std::string iconName, std::function<void()> action, Color iconTint) {
    // Captured by value because the builder outlives this call: it runs again when the hover flag
    // changes, with its own copies of the label and the action.
    return WithState<bool>(false, [=](Binding<bool> hover) {
        const View row =
            HStack(VerticalAlignment::center, 8,
                   {
                       Image(iconName).resizable().renderingMode(ImageRenderingMode::templated)
                           .foregroundColor(iconTint).frame(16, 16),
                       Text(label).font(Font::custom("OpenSans-SemiBold", 14))
                           .frame(FrameOptions{.maxWidth = kInfinity, .alignment = Alignment::leading()}),
                   })
                .foregroundColor(Color::asset("color-text-subtle"))
                .padding(EdgeInsets{4, 8, 4, 16})
                .background(Color::asset(hover.get() ? "color-brand-subtle" : "color-bgnd-default"))
                .clipShape(Shape::roundedRectangle(4, RoundedCornerStyle::continuous));
        return Button(row, action).buttonStyle(ButtonStyles::plain()).onHover([hover](bool inside) {
            hover.set(inside);
        }).accessibilityLabel(label);
    });
}

}  // namespace Scribora
