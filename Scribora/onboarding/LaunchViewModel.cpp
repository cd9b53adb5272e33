#include "Scribora/onboarding/LaunchViewModel.hpp"

#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/reactive/Combine.hpp"
#include "platform/runtime/Executor.hpp"

namespace Scribora {

namespace reactive = platform::reactive;
namespace runtime = platform::runtime;

LaunchViewModel::LaunchViewModel(std::optional<LaunchSetupState> given)
    : onboardingController(OnboardingController::shared()),
      settingsController(SettingsController::shared()),
      launchWindowController(LaunchWindowController::shared()),
      setupState(*this, given ? *given : computeSetupState()) {
    observeSetupChanges();
}

LaunchSetupState LaunchViewModel::computeSetupState() {
    const auto enabled = SettingsStore::shared().get(StoreProperties::enabledApps).value_or(std::vector<std::string>{});
    // Every identifier is asked, without stopping at the first installed one.
    int installed = 0;
    for (const auto& bundleID : enabled)
        if (AppInfo(bundleID).isSupportedAndInstalled()) ++installed;
    if (!platform::accessibility::AXIsProcessTrusted()) return LaunchSetupState::axPermissionsPending;
    return installed > 0 ? LaunchSetupState::complete : LaunchSetupState::appSelectionPending;
}

void LaunchViewModel::observeSetupChanges() {
    auto enabledAppsChanged =
        SettingsStore::shared().publisher(StoreProperties::enabledApps).map([](const auto&) { return reactive::Unit{}; });
    auto keyWindowChanged = platform::foundation::NotificationCenter::defaultCenter()
                                .publisher(platform::appkit::notifications::kWindowDidBecomeKey)
                                .map([](const auto&) { return reactive::Unit{}; });
    // Assigned on every signal, changed or not: the views are rebuilt each time.
    cancellables.push_back(reactive::merge(enabledAppsChanged, keyWindowChanged)
                               .receiveOnMain()
                               .sink([this](reactive::Unit) { setupState = computeSetupState(); }));
}

void LaunchViewModel::performSetupAction() {
    const auto state = setupState.get();
    auto closeLaunchWindow = [] {
        auto& controller = LaunchWindowController::shared();
        if (auto window = controller.launchWindow) {
            window->close();
            controller.launchWindow.reset();
        }
    };
    switch (state) {
    case LaunchSetupState::appSelectionPending:
        (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
            auto showing = SettingsController::shared().showSettings(SettingsTab::apps);
            co_await showing;
        });
        closeLaunchWindow();
        Tracker::shared().trackEvent(TrackerEvent::opened_active_apps_settings, TrackerEventContext::launch_window);
        break;
    case LaunchSetupState::axPermissionsPending:
        OnboardingController::shared().showOnboarding(SetupStep::accessibility_3);
        closeLaunchWindow();
        Tracker::shared().trackEvent(TrackerEvent::opened_onboarding_step_ax, TrackerEventContext::launch_window);
        break;
    case LaunchSetupState::complete:
        OnboardingController::shared().showOnboarding(SetupStep::welcome_1);
        closeLaunchWindow();
        break;
    }
}

}  // namespace Scribora
