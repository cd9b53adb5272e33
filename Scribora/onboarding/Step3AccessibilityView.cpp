// The Accessibility step: why the permission is needed, a short video, the
// request button and the footer waiting for the grant.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "Scribora/ui-components/PlayerView.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora {

namespace ui = platform::ui;
namespace runtime = platform::runtime;

// This view does not find out about the grant itself. The container starts the controller's
// permission loop when the step is shown, and that loop's callback replaces this step with the
// last one.
ui::View Step3AccessibilityView::body() const {
    // The chosen name serves both as the video's resource name and as the player's accessibility
    // identifier, so the identifier differs between the two variants.
    const char* video = OnboardingController::shared().isVentura ? "onboarding_step_1_ventura" : "onboarding_step_1";
    // The button needs a plain closure, while the request is asynchronous, so the click starts a
    // task on the main executor and returns at once. The task's handle is dropped and nothing here
    // waits for the outcome.
    const auto request = [] {
        (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
            auto requesting = OnboardingController::shared().requestAccessibilityPermission();
            co_await requesting;
        });
    };
    // The video has a fixed height of 120 and takes the full width, with the brand color behind
    // it. Both footer flags are constantly true, as the footer waits for as long as this step is
    // shown. The back action is passed on as received, so an empty one leaves the footer without
    // back.
    return ui::VStack(
        ui::HorizontalAlignment::center, 0,
        {
            ui::VStack(ui::HorizontalAlignment::leading, 20,
                       {
                           OnboardingHeader{localizedText("AlternativeWelcomeViewAccessibilityHeadline"),
                                            replacingPlaceholderKey(
                                                localizedText("AlternativeWelcomeViewAccessibilityDescription"),
                                                "brand", kProductName)},
                           ui::View(PlayerView{video, "mp4"})
                               .frame(ui::FrameOptions{.height = 120, .maxWidth = ui::kInfinity})
                               .background(ui::Color::asset("color-brand-default"))
                               .clipShape(ui::Shape::roundedRectangle(8))
                               .accessibilityIdentifier(video),
                           ui::HStack(ui::VerticalAlignment::center, 16,
                                      {
                                          ui::Button(ui::LocalizedText("OnboardingChecklistStep1SecondaryButton"),
                                                     request)
                                              .buttonStyle(SecondaryButton{ButtonSize::standard, ButtonTheme::brand,
                                                                           false})
                                              .accessibilityIdentifier("OnboardingChecklistStep1SecondaryButton"),
                                      }),
                       })
                .padding(),
            ui::Spacer(),
            OnboardingFooter{localizedText("OnboardingChecklistStep1Waiting"), nextAction, skipAction, backAction,
                             ui::EmptyView(), true, true},
        });
}

}  // namespace Scribora
