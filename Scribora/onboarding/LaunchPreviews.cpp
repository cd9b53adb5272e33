// The launch window in each set-up state, signed out and in, and its step
// card in each step state.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/LaunchSetupStateCard.hpp"
#include "Scribora/onboarding/LaunchView.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "platform/ui/Preview.hpp"

namespace Scribora {
namespace {

namespace ui = platform::ui;

ui::View launchWindowPreview(LaunchSetupState state, bool signedIn, bool premium = false) {
    auto& account = AccountController::shared();
    account.isLoggedIn = signedIn;
    account.isPremium = premium;
    account.username = signedIn ? std::optional<std::string>("anna@example.com") : std::nullopt;
    // Kept for the run: the view observes it.
    static std::vector<std::shared_ptr<LaunchViewModel>> models;
    const auto& model = models.emplace_back(std::make_shared<LaunchViewModel>(state));
    const LaunchView view{AppSetting<bool>(StoreProperties::dontShowLaunchWindow), model};
    return ui::View(view).background(ui::Color::asset("color-bgnd-sunken"));
}

ui::View launchCardPreview(LaunchSetupStepState state) {
    return ui::View(LaunchSetupStateCard{"welcome_security", localizedText("LaunchWindowSetupAXPermissionsTitle"), state,
                                         [] { return ui::Text(localizedText("LaunchWindowSetupStartWritingDescription")); }})
        .frame(300, std::nullopt)
        .padding(16)
        .background(ui::Color::asset("color-bgnd-sunken"));
}

const ui::PreviewRegistration kLaunchAccessibilityPending{
    {"launch.window.ax-pending", [] { return launchWindowPreview(LaunchSetupState::axPermissionsPending, false); }}};
const ui::PreviewRegistration kLaunchAppSelectionPending{
    {"launch.window.app-selection-pending",
     [] { return launchWindowPreview(LaunchSetupState::appSelectionPending, false); }}};
const ui::PreviewRegistration kLaunchCompleteSignedOut{
    {"launch.window.complete.signed-out", [] { return launchWindowPreview(LaunchSetupState::complete, false); }}};
const ui::PreviewRegistration kLaunchCompleteSignedIn{
    {"launch.window.complete.signed-in", [] { return launchWindowPreview(LaunchSetupState::complete, true); }}};
const ui::PreviewRegistration kLaunchCompletePremium{
    {"launch.window.complete.premium", [] { return launchWindowPreview(LaunchSetupState::complete, true, true); }}};
const ui::PreviewRegistration kLaunchCardCompleted{
    {"launch.card.completed", [] { return launchCardPreview(LaunchSetupStepState::completed); }}};
const ui::PreviewRegistration kLaunchCardActive{
    {"launch.card.active", [] { return launchCardPreview(LaunchSetupStepState::active); }}};
const ui::PreviewRegistration kLaunchCardFuture{
    {"launch.card.future", [] { return launchCardPreview(LaunchSetupStepState::future); }}};

}  // namespace
}  // namespace Scribora
