#include "Scribora/onboarding/LaunchView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/LaunchAccountView.hpp"
#include "Scribora/onboarding/LaunchSetupStatusView.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/onboarding/MarkdownText.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

ui::View launchCompleteBody() {
    return ui::VStack(ui::HorizontalAlignment::center, 4,
                      {
                          ui::Spacer(),
                          ui::Text(withProductName(localizedText("LaunchWindowAllAppsTitle")))
                              .font(ui::Font::custom("OpenSans-SemiBold", 12))
                              .foregroundColor(ui::Color::asset("color-text-default"))
                              .multilineTextAlignment(ui::TextAlignment::center),
                          ui::Text(withProductName(localizedText("LaunchWindowAllAppsSubtitle")))
                              .font(ui::Font::custom("OpenSans-Regular", 12))
                              .foregroundColor(ui::Color::asset("color-text-subtle"))
                              .multilineTextAlignment(ui::TextAlignment::center),
                          ui::Spacer(),
                      });
}

}  // namespace

ui::View LaunchView::statusText(const std::string& text) {
    return markdownOrPlainText(text)
        .font(ui::Font::custom("OpenSans-Regular", 14))
        .foregroundColor(ui::Color::asset("color-text-subtle"))
        .accessibilityIdentifier("LaunchWindowStatusText");
}

ui::View LaunchView::body() const {
    const auto state = viewModel->setupState.get();
    const bool complete = state == LaunchSetupState::complete;
    const auto cardShape = ui::Shape::roundedRectangle(8, ui::RoundedCornerStyle::continuous);

    const auto header = ui::HStack({
        ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                   {
                       ui::SystemImage("circle.fill")
                           .resizable()
                           .scaledToFit()
                           .frame(10, std::nullopt)
                           .foregroundColor(complete ? ui::Color::green() : ui::Color::asset("color-accent1-default"))
                           .accessibilityIdentifier("LaunchWindowStatusMark"),
                       statusText(withProductName(localizedText(complete ? "LaunchWindowStatusSetupComplete"
                                                                         : "LaunchWindowStatusSetupMissing"))),
                   })
            .padding(ui::Edges::horizontal)
            .padding(ui::Edges::top, 10)
            .layoutPriority(1),
        ui::Spacer(),
    });
    const auto setupCard = ui::VStack(ui::HorizontalAlignment::center, std::nullopt,
                                      {
                                          header,
                                          ui::Divider(),
                                          complete ? launchCompleteBody() : ui::View(LaunchSetupStatusView{state}),
                                          ui::Spacer(),
                                      })
                               .background(ui::Stroke(cardShape, ui::Color::asset("color-border-default")))
                               .background(ui::Color::asset("color-bgnd-default"))
                               .clipShape(cardShape)
                               .frame(ui::FrameOptions{.maxHeight = ui::kInfinity})
                               .accessibilityIdentifier("LaunchSetupCard");

    ui::ViewList topRow;
    if (complete)
        topRow.push_back(
            ui::View(LaunchAccountView{}).frame(ui::FrameOptions{.maxWidth = 200, .maxHeight = ui::kInfinity}));
    topRow.push_back(setupCard);

    auto setting = hideLaunchWindow;
    const ui::Binding<bool> dontShow([setting] { return setting.value(); },
                                     [setting](bool value) mutable {
                                         setting.set(value);
                                         Tracker::shared().trackEvent(TrackerEvent::toggled_hide_launch_window_on_start,
                                                                      TrackerEventContext::launch_window, false,
                                                                      TrackerEventType::user, std::nullopt,
                                                                      Tracker::Value(value));
                                     });
    ui::ViewList actions;
    if (!complete) {
        auto* model = viewModel.get();
        actions.push_back(ui::Button(ui::Text(localizedText(state == LaunchSetupState::appSelectionPending
                                                                ? "LaunchWindowEnableMoreAppsButton"
                                                                : "LaunchWindowFinishSetupButton")),
                                     [model] { model->performSetupAction(); })
                              .buttonStyle(PrimaryButton{ButtonSize::standard, ButtonTheme::brand, false})
                              .accessibilityIdentifier("LaunchWindowSetupButton"));
    }
    const auto bottomRow = ui::HStack(ui::VerticalAlignment::center, std::nullopt,
                                      {
                                          ui::Toggle(localizedText("LaunchWindowDontShowCheckbox"), dontShow)
                                              .toggleStyle(ui::ToggleStyle::checkbox)
                                              .layoutPriority(1)
                                              .font(ui::Font::custom("OpenSans-Regular", 14))
                                              .foregroundColor(ui::Color::asset("color-text-default"))
                                              .accessibilityIdentifier("LaunchWindowDontShowCheckbox"),
                                          ui::Spacer(),
                                          ui::HStack(ui::VerticalAlignment::center, 8, std::move(actions)),
                                      });
    return ui::VStack(ui::HorizontalAlignment::center, 12,
                      {
                          ui::HStack(ui::VerticalAlignment::center, 10, std::move(topRow)),
                          bottomRow,
                      })
        .frame(ui::FrameOptions{.width = kWidth, .maxHeight = ui::kInfinity})
        .padding(ui::EdgeInsets{.top = 8, .leading = 12, .bottom = 12, .trailing = 12})
        .accessibilityIdentifier("LaunchView")
        .accessibilityValue(rawValue(state))
        .observe(*viewModel);
}

}  // namespace Scribora
