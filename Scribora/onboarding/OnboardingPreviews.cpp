// The onboarding's pages and the footer's states, as the window shows them.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/onboarding/AnimatedImageView.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora {
namespace {

namespace ui = platform::ui;

ui::View onboardingFooterStates() {
    const auto none = [] {};
    return ui::VStack(ui::HorizontalAlignment::center, 12,
                      {
                          OnboardingFooter{"Get started", none, std::nullopt, std::nullopt, std::nullopt, false, false},
                          OnboardingFooter{"Continue", none, none, none, std::nullopt, false, true},
                          OnboardingFooter{"Continue", none, none, std::nullopt, std::nullopt, true, false},
                          OnboardingFooter{"Waiting for access…", none, none, none, std::nullopt, true, true},
                      })
        .frame(OnboardingView::kWidth, std::nullopt)
        .background(ui::Color::windowBackground());
}

const ui::PreviewRegistration kOnboardingWelcome{
    {"onboarding.welcome", [] { return onboardingPage(Step1WelcomeView{[] {}}); }}};
const ui::PreviewRegistration kOnboardingAccessibility{
    {"onboarding.accessibility",
     [] { return onboardingPage(Step3AccessibilityView{[] {}, [] {}, [] {}}); }}};
const ui::PreviewRegistration kOnboardingOpenApp{
    {"onboarding.open-app", [] {
         return onboardingPage(Step4OpenAppView::content(
             appInfos({"com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Notes"}), [] {}));
     }}};
const ui::PreviewRegistration kOnboardingOpenAppEmpty{
    {"onboarding.open-app.empty", [] { return onboardingPage(Step4OpenAppView::content({}, [] {})); }}};
const ui::PreviewRegistration kCharacterReading{
    {"onboarding.character-reading", [] { return ui::View(AnimatedImageView{ImageResource::characterReadingSmall().name, {120, 120}}); }}};
const ui::PreviewRegistration kOnboardingFooter{{"onboarding.footer", [] { return onboardingFooterStates(); }}};

}  // namespace
}  // namespace Scribora
