/*
 * Builds the row's view: icon and label side by side, wrapped in a plain button whose background
 * follows the pointer.
 */
#include "Scribora/focus-tracking/CorrectionActionButton.hpp"

#include "Scribora/settings-store/AppFonts.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View CorrectionActionButton::body() const {
    // The closures can run after this method has returned, so they capture a copy instead of this.
    const CorrectionActionButton button = *this;
    // The field only seeds the state; from then on the writes from onHover decide the background.
    return ui::WithState<bool>(hover, [button](ui::Binding<bool> hovered) {
        // A templated image takes its colour from the tint set here, while the label takes the
        // row's text colour.
        const ui::View icon = button.icon.image()
                                  .resizable()
                                  .renderingMode(ui::ImageRenderingMode::templated)
                                  .foregroundColor(button.iconTint)
                                  .frame(kIconSide, kIconSide, ui::Alignment::center());
        const ui::View label = ui::Text(button.label)
                                   .font(AppFont::openSansSemiBold14())
                                   .frame(ui::FrameOptions{.maxWidth = ui::kInfinity,
                                                           .alignment = ui::Alignment::leading()});
        const auto background = hovered.get() ? ColorResource::colorBrandSubtle() : ColorResource::colorBgndDefault();
        const ui::View row = ui::HStack(ui::VerticalAlignment::center, 8, {icon, label})
                                 .foregroundColor(ColorResource::colorTextSubtle().color())
                                 .padding(ui::EdgeInsets{4, 8, 4, 16})
                                 .background(background.color())
                                 .clipShape(ui::Shape::roundedRectangle(4, ui::RoundedCornerStyle::continuous));
        return ui::Button(row, button.action)
            .buttonStyle(ui::ButtonStyles::plain())
            .onHover([hovered](bool inside) { hovered.set(inside); })
            .accessibilityLabel(button.label);
    });
}

}  // namespace Scribora
