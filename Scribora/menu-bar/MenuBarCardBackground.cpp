/*
 * Puts the shared look around the content of a card and styles the section titles that stand above
 * such cards.
 */
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"

#include "Scribora/settings-store/AppFonts.hpp"
#include "Scribora/ui-components/BackgroundBlurView.hpp"

namespace Scribora {

namespace ui = platform::ui;

// The order of the steps matters. Padding goes before the background, so the background covers it:
// content 100 points wide gives a card of 124 with a padding of 12. The clip goes before the
// shadows, which then follow the rounded shape and are not cut off by it.
ui::View MenuBarCardBackgroundModifier::apply(const ui::View& content) const {
    const auto shape = ui::Shape::roundedRectangle(cornerRadius, ui::RoundedCornerStyle::continuous);
    const ui::View padded = content.padding(padding);
    const ui::View backed =
        backgroundColor ? padded.background(ui::ShapeStyle(*backgroundColor))
                        : padded.background(ui::View(BackgroundBlurView{platform::appkit::VisualEffectMaterial::popover,
                                                                        platform::appkit::VisualEffectBlendingMode::withinWindow}));
    ui::StrokeStyle hairline;
    hairline.lineWidth = 0.3;
    // The border lies over the content, so it must let clicks through or it could keep them from
    // the controls below.
    return backed.clipShape(shape)
        .shadow(ui::Color::black().opacity(0.2), 5, 0, 0)
        .shadow(ui::Color::black().opacity(0.4), 1, 0, 0)
        .overlay(ui::Stroke(shape, ui::ShapeStyle(ui::Color::whiteColor().opacity(0.4)), hairline).allowsHitTesting(false));
}

ui::View menuBarCardBackground(const ui::View& content, std::optional<ui::Color> backgroundColor) {
    return MenuBarCardBackgroundModifier{std::move(backgroundColor), 12, 12}.apply(content);
}

ui::View menuBarSectionTitle(const std::string& text) {
    return ui::Text(text)
        .font(AppFont::openSansSemiBold14())
        .foregroundColor(ui::Color::asset("color-text-default"))
        .padding(ui::Edges::leading, 8);
}

}  // namespace Scribora
