// The onboarding's pages and the footer's states, as the window shows them.

#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/onboarding/ConfettiController.hpp"
#include "Scribora/onboarding/AnimatedImageView.hpp"
#include "Scribora/onboarding/OnboardingFooter.hpp"
#include "Scribora/onboarding/OnboardingSteps.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/ui-components/PreviewMachine.hpp"
#include "platform/appkit/EmitterDrawing.hpp"
#include "platform/appkit/EmitterLayer.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/ui/Assets.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/Preview.hpp"

#include <chrono>

namespace Scribora {
namespace {

namespace ui = platform::ui;

// The arguments run in the order the steps use: label, primary action, skip action, back action,
// extra view, then two flags, the first of which Step2AppSelectionView sets while no application
// is enabled. The rows show the primary action alone, skip with back, skip alone, and finally skip
// and back with both flags set. The onboarding's own width makes the text wrap as it does in the
// window.
ui::View onboardingFooterStates() {
    // An empty closure still counts as a present action, unlike std::nullopt, so it stands for an
    // action the footer has.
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

// The registrations are namespace-scope constants, so they are constructed during static
// initialization. Each holds a lambda, which puts off building the page until the lambda is
// called.
const ui::PreviewRegistration kOnboardingWelcome{
    {"onboarding.welcome", [] { return onboardingPage(Step1WelcomeView{[] {}}); }}};
// The third closure fills backAction, so the page looks as it does when the window was opened at
// an earlier step.
const ui::PreviewRegistration kOnboardingAccessibility{
    {"onboarding.accessibility",
     [] { return onboardingPage(Step3AccessibilityView{[] {}, [] {}, [] {}}); }}};
// The app-selection step with six supported applications installed and
// `enabled` of them switched on.
ui::View appSelectionPreview(const std::vector<std::string>& enabled) {
    // The installed applications and the stored list are both put in place before the view is
    // described, since the step's content depends on them. Notes has no image here, which covers
    // an application without an icon.
    installPreviewApplications({{"com.microsoft.Word", platform::appkit::Image::named("Word")},
                                {"com.apple.iWork.Pages", platform::appkit::Image::named("Pages")},
                                {"com.apple.MobileSMS", platform::appkit::Image::named("Messages")},
                                {"com.tinyspeck.slackmacgap", platform::appkit::Image::named("Slack")},
                                {"net.whatsapp.WhatsApp", platform::appkit::Image::named("WhatsApp")},
                                {"com.apple.Notes", std::nullopt}});
    // This overwrites the list in the shared store, so each app-selection preview passes its own
    // list instead of inheriting the one set before it.
    SettingsStore::shared().setEnabledApps(enabled);
    return onboardingPage(ui::WithStateObject<EnabledApps>([] { return std::make_shared<EnabledApps>(); },
                                                           [](EnabledApps& enabledApps) {
                                                               // The step holds only a reference to the model, so
                                                               // the model must be owned outside it, here by
                                                               // WithStateObject.
                                                               return ui::View(
                                                                   Step2AppSelectionView{[] {}, [] {}, enabledApps});
                                                           }));
}

// Three of the six applications are on, so the step's check for an empty list is false and the
// primary button does not wait.
const ui::PreviewRegistration kOnboardingAppSelection{{"onboarding.app-selection", [] {
    return appSelectionPreview({"com.microsoft.Word", "com.apple.MobileSMS", "com.tinyspeck.slackmacgap"});
}}};
// With an empty list the footer gets true for its first flag, the state in which the primary
// button waits.
const ui::PreviewRegistration kOnboardingAppSelectionNoneEnabled{
    {"onboarding.app-selection.none-enabled", [] { return appSelectionPreview({}); }}};
const ui::PreviewRegistration kOnboardingOpenApp{
    {"onboarding.open-app", [] {
         // Calling content directly bypasses listedApps and body, so the rows depend neither on
         // the stored list nor on what is installed, and no confetti starts. Four applications are
         // the longest list listedApps can return.
         return onboardingPage(Step4OpenAppView::content(
             appInfos({"com.microsoft.Word", "com.apple.mail", "com.tinyspeck.slackmacgap", "com.apple.Notes"}), [] {}));
     }}};
// Without applications no row and no divider is made, leaving the headline above an empty list.
const ui::PreviewRegistration kOnboardingOpenAppEmpty{
    {"onboarding.open-app.empty", [] { return onboardingPage(Step4OpenAppView::content({}, [] {})); }}};
const ui::PreviewRegistration kCharacterReading{
    {"onboarding.character-reading", [] { return ui::View(AnimatedImageView{ImageResource::characterReadingSmall().name, {120, 120}}); }}};
// The same picture one frame later, as the view shows it after a frame's duration.
ui::View characterReadingSecondFrame() {
    const auto picture = ui::resolveAssetImage(ImageResource::characterReadingSmall().name);
    // Reading frames[1] needs at least two frames, so a picture that does not resolve or has a
    // single frame takes this branch instead.
    if (!picture || picture->frames.size() < 2) return ui::View(AnimatedImageView{"", {120, 120}});
    return ui::Image(picture->frames[1]).resizable().frame(120, 120);
}
const ui::PreviewRegistration kCharacterReadingSecondFrame{
    {"onboarding.character-reading.second-frame", [] { return characterReadingSecondFrame(); }}};
const ui::PreviewRegistration kOnboardingFooter{{"onboarding.footer", [] { return onboardingFooterStates(); }}};

// The burst 1.5 s after it started, over a portrait screen, where the
// source lies inside it.
constexpr ui::Size kConfettiPreviewSize{600, 900};
// The picture has a size and a handler but no pixels yet; the handler captures the seconds by
// value because it runs after this function has returned.
ui::View confettiFrame(double seconds) {
    ui::ImageAsset frame;
    frame.size = kConfettiPreviewSize;
    frame.drawingHandler = [seconds](ui::DrawingContext& context, ui::Rect bounds) {
        // The clock is read on each draw and the offset added to it, so a redraw shows the burst
        // at the same age again. For 1.5 the drawn moment is one and a half seconds after this
        // reading, without any waiting.
        const auto started = platform::runtime::now();
        const auto at = started + std::chrono::duration_cast<platform::runtime::Duration>(
                                      std::chrono::duration<double>(seconds));
        // New emitters are made for each draw, from an area with its origin at zero and the size
        // of the bounds.
        for (const auto& emitter : ConfettiController::makeEmitters({0, 0, bounds.width, bounds.height})) {
            platform::appkit::drawEmitterParticles(context.cairoContext(), *emitter, bounds, at);
        }
        return true;
    };
    return ui::Image(frame).background(ui::Color::windowBackground());
}
const ui::PreviewRegistration kOnboardingConfetti{{"onboarding.confetti", [] { return confettiFrame(1.5); }}};

}  // namespace
}  // namespace Scribora
