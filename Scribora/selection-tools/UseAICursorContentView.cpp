/*
 * Builds the gradient capsule with its sparkle icon and localized title, and wraps it so that a
 * tap asks for the toolbox and hovering is passed on. Both handlers hold the provider that was
 * active when the view was built, so they keep addressing that one if another becomes active
 * later. The pill's frame goes to the overlay before the wrapper adds its gestures.
 */
#include "Scribora/selection-tools/UseAICursorContentView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorContentState.hpp"
#include "platform/ui/Animation.hpp"
#include "screen-overlay/OverlayEnvironment.hpp"

namespace Scribora {

namespace ui = platform::ui;

ui::View UseAIButtonView() {
    const ui::Font font = ui::Font::system(12, ui::FontWeight::semibold);
    const ui::LinearGradient gradient{{{ui::Color::asset("color-brand-subtle"), 0},
                                       {ui::Color::asset("color-accent4-subtle"), 0.5},
                                       {ui::Color::asset("color-accent3-subtle"), 1.0}},
                                      ui::UnitPoint::topLeading(),
                                      {1, 1}};
    // The 20-point row and 2 points of padding above and below make a capsule 24 points high. The
    // outer 4 points come after the background, so the gradient does not fill them.
    return ui::HStack(ui::VerticalAlignment::center, 2.0,
                      ui::ViewList{ui::SystemImage("sparkles").font(font).foregroundColor(ui::Color::asset("color-brand-default")).frame(16, 16),
                       ui::Text(localizedText("AICursorTriggerTitle")).font(font).foregroundColor(ui::Color::asset("color-text-default")),
                       ui::View(ui::ShapeStyle(ui::Color::clear())).frame(10, std::nullopt)})
        .frame(std::nullopt, 20)
        .padding(2)
        .background(ui::ShapeStyle(gradient), ui::Shape::capsule(ui::RoundedCornerStyle::continuous))
        .shadow(ui::Color::rgb(0, 0, 0, 0.12), 1)
        .shadow(ui::Color::rgb(0, 0, 0, 0.08), 8, 0, 8)
        .shadow(ui::Color::rgb(0, 0, 0, 0.04), 10, 0, 16)
        .padding(4)
        .accessibilityIdentifier("UseAIButton");
}

ui::View UseAICursorContentView(AICursor& state) {
    // May be empty: the pill is then still drawn, but tap and hover do nothing.
    const auto provider = state.content().activeProvider();
    ui::View button = ScreenOverlay::reportsFrameToOverlay(UseAIButtonView(), true);
    return ui::ZStack({button})
        .contentShape(ui::Shape::rectangle())
        .onTapGesture([provider] {
            if (provider) ui::withAnimation(ui::Animation::spring(0.3, 0.7, 0), [&] { provider->triggerToolbox(); });
        })
        .onHover([provider](bool inside) {
            if (provider) provider->setHovered(inside);
        });
}

}  // namespace Scribora
