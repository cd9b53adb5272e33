/*
 * Draws one rating as a clickable tile that fills the space offered and changes colour under the
 * pointer. The hover flag is view state: the handler on the outer stack sets it, and the builder
 * reads it to choose the fill and the text colour. Label, background, edge and hover area share
 * one rounded shape, so what is drawn and what reacts coincide.
 */
#include "Scribora/ui-components/RatingButton.hpp"

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/ui-components/BackgroundBlurView.hpp"

namespace Scribora {

namespace ui = platform::ui;
using platform::appkit::VisualEffectBlendingMode;
using platform::appkit::VisualEffectMaterial;

ui::View RatingButton::body() const {
    // The builder keeps this copy instead of `this`, since it can run after a temporary button,
    // such as those the rating prompt makes, is gone.
    const RatingButton button = *this;
    return ui::WithState<bool>(false, [button](ui::Binding<bool> hovered) {
        const auto tile = ui::Shape::roundedRectangle(button.cornerRadius, ui::RoundedCornerStyle::continuous);
        const ui::FrameOptions fill{.maxWidth = ui::kInfinity, .maxHeight = ui::kInfinity};

        // The two paddings add up to `vPadding` above and below and `hPadding` at the sides. The
        // frame comes after them and before the content shape, so the whole tile takes clicks and
        // not just the text.
        ui::View label = ui::VStack(ui::HorizontalAlignment::center, 6,
                                    {ui::Text(RatingPromptView::emoji(button.rating)).font(AppFont::openSansRegular14()),
                                     ui::Text(RatingPromptView::label(button.rating)())
                                         .font(AppFont::openSansRegular12())
                                         .multilineTextAlignment(ui::TextAlignment::center)})
                             .padding(ui::EdgeInsets{button.vPadding, 0, button.vPadding, 0})
                             .padding(ui::EdgeInsets{0, button.hPadding, 0, button.hPadding})
                             .frame(fill)
                             .contentShape(tile);

        ui::View background;
        // Hover is tested first, so the brand fill replaces the blur in the popover as well as the
        // plain card.
        if (hovered.get()) background = ui::Fill(tile, ColorResource::colorBrandDefault().color());
        else if (button.menuBarStyle)
            background = BackgroundBlurView{VisualEffectMaterial::popover, VisualEffectBlendingMode::withinWindow}
                             .body()
                             .clipShape(tile);
        else background = ui::Fill(tile, ColorResource::colorTextInverseBold().color());

        ui::View look = ui::Button(label, button.action)
                            .buttonStyle(ui::ButtonStyles::plain())
                            .foregroundColor(hovered.get() ? ColorResource::colorTextInverseBold().color()
                                                           : ColorResource::colorTextDefault().color())
                            .frame(fill)
                            .background(background);
        // The edges are drawn over the button but leave its clicks to it.
        if (button.menuBarStyle) {
            ui::StrokeStyle hairline;
            hairline.lineWidth = 0.3;
            // The tile is composited into one layer before the shadows, so they fall from its
            // outline and not from the label's glyphs.
            look = look.compositingGroup()
                       .shadow(ui::Color::black().opacity(0.2), 5)
                       .shadow(ui::Color::black().opacity(0.4), 1)
                       .overlay(ui::Stroke(tile, ui::Color::whiteColor().opacity(0.4), hairline).allowsHitTesting(false));
        } else {
            ui::StrokeStyle edge;
            edge.lineWidth = 0.5;
            look = look.overlay(ui::Stroke(tile, ColorResource::colorBorderBold().color(), edge).allowsHitTesting(false));
        }
        // The handler sits on a stack around the finished tile, outside the button, so the edge
        // overlay counts as part of the hover area.
        return ui::VStack(ui::HorizontalAlignment::center, std::nullopt, {look})
            .contentShape(tile)
            .onHover([hovered](bool inside) { hovered.set(inside); });
    });
}

}  // namespace Scribora
