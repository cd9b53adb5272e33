// The launch window in each set-up state, signed out and in, its step card
// in each step state, and the enabled-apps grid full, part-filled and with a
// blocked application.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/onboarding/LaunchEnabledAppsGrid.hpp"
#include "Scribora/onboarding/LaunchSetupStateCard.hpp"
#include "Scribora/onboarding/LaunchView.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/ui-components/PreviewMachine.hpp"
#include "platform/ui/ImageDrawing.hpp"
#include "platform/ui/Preview.hpp"

#include <algorithm>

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

// The catalogue's picture where it has one, else a coloured tile with the
// application's initial.
platform::appkit::Image launchGridPreviewIcon(const AppInfo& app, std::size_t index) {
    for (const auto& [bundleID, asset] : std::vector<std::pair<std::string, std::string>>{
             {"com.microsoft.Word", "Word"}, {"com.apple.iWork.Pages", "Pages"}, {"com.apple.MobileSMS", "Messages"},
             {"com.tinyspeck.slackmacgap", "Slack"}, {"net.whatsapp.WhatsApp", "WhatsApp"}}) {
        if (bundleID == app.bundleID)
            if (auto image = platform::appkit::Image::named(asset)) return *image;
    }
    const auto name = app.displayName();
    const auto hue = static_cast<double>(index % 8) / 8;
    const auto tint = ui::Color::rgb(0.35 + 0.5 * hue, 0.55, 0.9 - 0.5 * hue);
    return platform::appkit::Image::drawn({64, 64}, [name, tint](ui::DrawingContext& context, ui::Rect bounds) {
        context.fill(ui::Shape::roundedRectangle(14, ui::RoundedCornerStyle::continuous).path(bounds), tint);
        context.drawText(name.substr(0, 1), {bounds.x + 26, bounds.y + 24, 20, 20});
        return true;
    });
}

// `installed` on the machine, `blocked` of them blocked.
ui::View launchGridPreview(const std::vector<AppInfo>& installed, const std::vector<std::string>& blocked) {
    std::vector<PreviewApplication> applications;
    for (std::size_t i = 0; i < installed.size(); ++i)
        applications.push_back({installed[i].bundleID, launchGridPreviewIcon(installed[i], i)});
    installPreviewApplications(applications);
    SettingsStore::shared().setBlockedApps(blocked);
    static LaunchViewModel model(LaunchSetupState::complete);
    return ui::View(LaunchEnabledAppsGrid{model, SettingsController::shared()})
        .padding(24)
        .background(ui::Color::asset("color-bgnd-default"));
}

const std::vector<AppInfo> kLaunchGridPreviewFew = appInfos({"com.microsoft.Word", "com.apple.mail",
                                                             "com.tinyspeck.slackmacgap", "com.apple.iWork.Pages",
                                                             "net.whatsapp.WhatsApp", "com.apple.MobileSMS",
                                                             "com.apple.Notes"});

// More default applications than the grid has cells.
const ui::PreviewRegistration kLaunchGridFull{{"launch.grid.full", [] {
    const auto& defaults = AppInfo::defaultEnabled();
    return launchGridPreview({defaults.begin(), defaults.begin() + std::min<std::ptrdiff_t>(30, defaults.size())}, {});
}}};
const ui::PreviewRegistration kLaunchGridEmptyTiles{
    {"launch.grid.empty-tiles", [] { return launchGridPreview(kLaunchGridPreviewFew, {}); }}};
const ui::PreviewRegistration kLaunchGridBlocked{{"launch.grid.blocked", [] {
    return launchGridPreview(kLaunchGridPreviewFew, {"com.apple.mail", "com.tinyspeck.slackmacgap"});
}}};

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
