#include "Scribora/onboarding/LaunchSetupStatusView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/LaunchSetupStateCard.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"

namespace Scribora {

namespace ui = platform::ui;

namespace {

constexpr double kLaunchMarkerSize = 20;

ui::View launchStepMarker(LaunchSetupStepState state) {
    const auto ring = [](const char* outer) {
        return ui::ZStack({
            ui::Fill(ui::Shape::circle(), ui::Color::asset(outer)),
            ui::Fill(ui::Shape::circle(), ui::Color::asset("color-bgnd-default")).padding(4),
        });
    };
    ui::View marker;
    switch (state) {
    case LaunchSetupStepState::completed:
        marker = ui::ZStack({
            ui::Fill(ui::Shape::circle(), ui::Color::asset("color-icon-selected")),
            ui::Image("icon_check").renderingMode(ui::ImageRenderingMode::templated).foregroundColor(ui::Color::whiteColor()),
        });
        break;
    case LaunchSetupStepState::active: marker = ring("color-icon-selected"); break;
    case LaunchSetupStepState::future: marker = ring("color-border-default"); break;
    }
    return marker.frame(kLaunchMarkerSize, kLaunchMarkerSize)
        .accessibilityIdentifier("LaunchSetupStepMarker")
        .accessibilityValue(rawValue(state));
}

ui::View launchAppIcons() {
    ui::ViewList icons;
    for (const char* name : {"Word", "Slack", "Pages", "WhatsApp", "Messages"}) {
        icons.push_back(ui::Image(name)
                            .resizable()
                            .scaledToFit()
                            .frame(20, std::nullopt)
                            .clipShape(ui::Shape::roundedRectangle(4, ui::RoundedCornerStyle::continuous))
                            .shadow(ui::Color::primary().opacity(0.2), 4));
    }
    return ui::HStack(ui::VerticalAlignment::center, std::nullopt, std::move(icons));
}

}  // namespace

// Permission granted means step 1 is done and step 2 is the one to do now.
LaunchSetupStepState LaunchSetupStatusView::accessibilityStepState() const {
    switch (setupState) {
    case LaunchSetupState::appSelectionPending: return LaunchSetupStepState::completed;
    case LaunchSetupState::axPermissionsPending: return LaunchSetupStepState::active;
    case LaunchSetupState::complete: return LaunchSetupStepState::completed;
    }
    return LaunchSetupStepState::active;
}

LaunchSetupStepState LaunchSetupStatusView::startWritingStepState() const {
    switch (setupState) {
    case LaunchSetupState::appSelectionPending: return LaunchSetupStepState::active;
    case LaunchSetupState::axPermissionsPending: return LaunchSetupStepState::future;
    case LaunchSetupState::complete: return LaunchSetupStepState::future;
    }
    return LaunchSetupStepState::future;
}

ui::View LaunchSetupStatusView::body() const {
    const auto first = accessibilityStepState();
    const auto second = startWritingStepState();
    const auto axDescription = withProductName(localizedText("LaunchWindowSetupAXPermissionsDescription"));
    const auto writingDescription = localizedText("LaunchWindowSetupStartWritingDescription");
    const auto connector = first == LaunchSetupStepState::completed ? "color-icon-selected" : "color-border-default";
    return ui::VStack(
               ui::HorizontalAlignment::center, 12,
               {
                   ui::HStack(ui::VerticalAlignment::center, 12,
                              {
                                  LaunchSetupStateCard{"welcome_security",
                                                       localizedText("LaunchWindowSetupAXPermissionsTitle"), first,
                                                       [axDescription] {
                                                           return ui::Text(axDescription).fixedSize(false, true);
                                                       }},
                                  LaunchSetupStateCard{"welcome_check",
                                                       localizedText("LaunchWindowSetupStartWritingTitle"), second,
                                                       [writingDescription] {
                                                           return ui::VStack(ui::HorizontalAlignment::leading, std::nullopt,
                                                                             {
                                                                                 ui::Text(writingDescription).fixedSize(false, true),
                                                                                 launchAppIcons(),
                                                                             });
                                                       }},
                              }),
                   ui::HStack(ui::VerticalAlignment::center, 0,
                              {
                                  launchStepMarker(first),
                                  ui::Fill(ui::Shape::rectangle(), ui::Color::asset(connector))
                                      .frame(ui::FrameOptions{.height = 4, .maxWidth = ui::kInfinity})
                                      .accessibilityIdentifier("LaunchSetupStepConnector")
                                      .accessibilityValue(connector),
                                  launchStepMarker(second),
                              })
                       .padding(ui::Edges::horizontal, 100),
               })
        .padding(ui::Edges::horizontal, 12)
        .padding(ui::Edges::vertical, 4);
}

}  // namespace Scribora
