#include "Scribora/onboarding/LaunchSetupStateCard.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

struct LaunchCardLook {
    double iconOpacity;
    const char* textColor;
    double borderWidth;
    const char* borderColor;
    const char* background;
    double shadowRadius;
};

LaunchCardLook launchCardLook(LaunchSetupStepState state) {
    switch (state) {
    case LaunchSetupStepState::completed:
        return {0.8, "color-text-subtle", 1, "color-border-default", "color-bgnd-sunken", 0};
    case LaunchSetupStepState::active:
        return {1.0, "color-text-default", 4, "color-icon-selected", "color-bgnd-default", 8};
    case LaunchSetupStepState::future:
        return {0.8, "color-text-subtle", 1, "color-border-default", "color-bgnd-default", 0};
    }
    return {0.8, "color-text-subtle", 1, "color-border-default", "color-bgnd-default", 0};
}

}  // namespace

ui::View LaunchSetupStateCard::body() const {
    const auto look = launchCardLook(state);
    const auto shape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);
    const auto textColor = ui::Color::asset(look.textColor);
    const ui::FrameOptions fillWidth{.maxWidth = ui::kInfinity, .alignment = ui::Alignment::leading()};
    return ui::VStack(ui::HorizontalAlignment::leading, 8,
                      {
                          ui::Image(icon).resizable().frame(24, 24).padding(ui::Edges::bottom, 8).opacity(look.iconOpacity),
                          ui::Text(title)
                              .font(ui::Font::custom("OpenSans-SemiBold", 18))
                              .foregroundColor(textColor)
                              .multilineTextAlignment(ui::TextAlignment::leading)
                              .frame(fillWidth),
                          (content ? content() : ui::EmptyView())
                              .font(ui::Font::custom("OpenSans-Regular", 14))
                              .foregroundColor(textColor)
                              .multilineTextAlignment(ui::TextAlignment::leading)
                              .frame(fillWidth),
                      })
        .padding()
        .frame(ui::FrameOptions{.maxWidth = ui::kInfinity})
        // Clipping cuts the outer half of the stroke away.
        .background(ui::Stroke(shape, ui::Color::asset(look.borderColor), ui::StrokeStyle{.lineWidth = look.borderWidth}))
        .background(ui::Color::asset(look.background))
        .clipShape(shape)
        .shadow(ui::Color::rgb(0, 0, 0, 0.33), look.shadowRadius)
        .accessibilityIdentifier("LaunchSetupStateCard")
        .accessibilityValue(rawValue(state));
}

}  // namespace Scribora
