#include "Scribora/installation/EmergencyUpdate.hpp"
#include "Scribora/installation/MBTermsUpdateCardView.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/installation/UpdateInstallButton.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/ui/Preview.hpp"

#include <memory>

// The update views and the emergency prompt as named previews.

namespace Scribora {
namespace {

namespace ui = platform::ui;
using namespace std::chrono_literals;

// A controller of its own per look, without an updater.
ui::View installButton(bool downloading, bool ready) {
    static std::vector<std::unique_ptr<UpdateController>> controllers;
    controllers.push_back(std::make_unique<UpdateController>(
        [](auto&, auto&) { return std::unique_ptr<platform::services::SoftwareUpdater>(); }));
    auto& controller = *controllers.back();
    controller.isUpdateAvailable = true;
    controller.isDownloadInProgress = downloading;
    controller.isReadyToInstallUpdateOnRelaunch = ready;
    return ui::View(UpdateInstallButton{appLogger("UpdateInstallButton"), ButtonSize::small, controller}).padding(12);
}

// The card of a notice that began yesterday and ends in a month, or ended yesterday.
ui::View termsCard(bool past) {
    static std::vector<std::shared_ptr<TermsUpdateJune25>> notices;
    auto notice = std::make_shared<TermsUpdateJune25>();
    notices.push_back(notice);
    const auto now = platform::runtime::wallNow();
    notice->config = past ? TermsUpdateJune25::RemoteConfig{now - 24h * 31, now - 24h}
                          : TermsUpdateJune25::RemoteConfig{now - 24h, now + 24h * 30};
    return ui::View(MBTermsUpdateCardView{*notice}).frame(ui::FrameOptions{.width = 356}).padding(12);
}

const ui::PreviewRegistration kPreviews[] = {
    ui::PreviewRegistration({"installation.update-button.download", [] { return installButton(false, false); }}),
    ui::PreviewRegistration({"installation.update-button.install", [] { return installButton(false, true); }}),
    ui::PreviewRegistration({"installation.update-button.downloading", [] { return installButton(true, false); }}),
    ui::PreviewRegistration({"installation.terms-card.future", [] { return termsCard(false); }}),
    ui::PreviewRegistration({"installation.terms-card.past", [] { return termsCard(true); }}),
    ui::PreviewRegistration(
        {"installation.emergency-alert.two-buttons", [] { return EmergencyUpdate::updatePromptAlert(false).contentView(); }}),
    ui::PreviewRegistration(
        {"installation.emergency-alert.one-button", [] { return EmergencyUpdate::updatePromptAlert(true).contentView(); }}),
};

}  // namespace
}  // namespace Scribora
