#include "Scribora/app-shell/application/AppDelegate.hpp"

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/application/ExperimentsSetup.hpp"
#include "Scribora/app-shell/application/LoginItemSetup.hpp"
#include "Scribora/app-shell/application/FocusChangeEvents.hpp"
#include "Scribora/app-shell/application/FocusProviders.hpp"
#include "Scribora/app-shell/application/OnboardingDecision.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/app-shell/application/ShortcutHandlers.hpp"
#include "Scribora/app-shell/application/StartupTrace.hpp"
#include "Scribora/app-shell/application/VersionBookkeeping.hpp"
#include "Scribora/backend-service/GeoIpLookup.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/app-shell/application/AutoInstallPendingUpdate.hpp"
#include "Scribora/installation/EmergencyUpdate.hpp"
#include "Scribora/installation/InstallationController.hpp"
#include "Scribora/installation/LaunchAgentsStartup.hpp"
#include "Scribora/settings-store/BackgroundExecutor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarPopoverHeaderView.hpp"
#include "Scribora/onboarding/LaunchWindowController.hpp"
#include "Scribora/onboarding/OnboardingController.hpp"
#include "Scribora/menu-bar/ScreenConfigurationMonitor.hpp"
#include "Scribora/overlay-views/OverlayWindowController.hpp"
#include "Scribora/proposal-cards/ParaphraseLoader.hpp"
#include "Scribora/proposal-cards/ParaphrasingCardController.hpp"
#include "Scribora/proposal-cards/ProposalCardState.hpp"
#include "Scribora/selection-tools/AICursor.hpp"
#include "Scribora/selection-tools/AICursorView.hpp"
#include "Scribora/selection-tools/LanguageDetector.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/settings-store/LanguageSeeding.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/widget/WidgetController.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/appkit/Services.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/runtime/Executor.hpp"
#include "screen-overlay/ScreenOverlay.hpp"
#include "screen-overlay/SelectionMonitor.hpp"

#include <unicode/locid.h>

#include <cstdlib>

namespace Scribora {

namespace runtime = platform::runtime;
namespace appkit = platform::appkit;

namespace {

constexpr const char* kWillFinishLaunching = "applicationWillFinishLaunching(_:)";
constexpr const char* kSetupAfterInstallation = "setupAfterInstallation()";

std::string version() { return appVersion(platform::foundation::Bundle::main()); }

platform::foundation::Logger delegateLogger() {
    // The delegate's log names the application; a bundle without an
    // identifier is not a runnable application.
    const auto identifier = platform::foundation::Bundle::main().bundleIdentifier();
    if (!identifier) {
        platform::foundation::Logger("", "AppDelegate").fault("%{public}s > the main bundle has no identifier",
                                                              "AppDelegate");
        std::abort();
    }
    return platform::foundation::Logger(*identifier, "AppDelegate");
}

bool sameApplication(const std::optional<AXMonitor::Focus>& a, const std::optional<AXMonitor::Focus>& b) {
    if (!a || !b) return !a && !b;
    return a->app == b->app;
}

}  // namespace

AppDelegate::AppDelegate() : log(delegateLogger()) {
    log.info("🚀 %{public}s %{public}s launching", kProductName, version());
    // A log-out or shut-down asks every application to quit: grant it then.
    powerOffObserver_ = appkit::Workspace::shared().notificationCenter().addObserver(
        appkit::notifications::kWorkspaceWillPowerOff, nullptr,
        [weak = appkit::WeakRef<AppDelegate>(this)](const platform::foundation::Notification& notification) {
            if (auto* self = weak.get()) self->computerWillShutDown(notification);
        });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillFinishLaunching(Application&) {
    log.info("🚀 %{public}s %{public}s will finish launching", kProductName, version());
    logStartupStep(log, kWillFinishLaunching, "Tracker.configureUsageAnalytics()");
    Tracker::shared().configureUsageAnalytics();
    logStartupStep(log, kWillFinishLaunching, "Tracker.configureCrashReporter()");
    Tracker::shared().configureCrashReporter();
    logStartupStep(log, kWillFinishLaunching, "Tracker.configureZizOrevevu()");
    runMainActorTask([]() { return Tracker::shared().configureZizOrevevu(); });
    logStartupStep(log, kWillFinishLaunching, "InstallationController.identifyUserIfInstallingFromDiskImage()");
    installationController = std::make_unique<InstallationController>();
    installationController->identifyUserIfInstallingFromDiskImage();

    logStartupStep(log, kWillFinishLaunching, "launched_app");
    Tracker::shared().trackEvent(Tracker::Event::launched_app, Tracker::EventContext::lifecycle, false,
                                 Tracker::EventType::user);

    installationTask_ = runtime::spawn(runtime::Executor::main(), [this]() -> runtime::Task<void> {
        logStartupStep(log, kWillFinishLaunching, "InstallationController.checkInstallation()");
        // A failed check leaves this copy running where it was started.
        try {
            auto check = installationController->checkInstallation();
            co_await check;
        } catch (const std::exception& error) {
            log.error("❌ %s > Self-copy failed: %s", kWillFinishLaunching, error.what());
        }
        auto setup = setupAfterInstallation();
        co_await setup;
    });
}

void AppDelegate::applicationDidFinishLaunching(Application& application) {
    log.info("🚀 %{public}s %{public}s did finish launching", kProductName, version());
    application.setServicesProvider(this);
    MenuBarPopoverHeaderView::setAppDelegate(
        [weak = appkit::WeakRef<AppDelegate>(this)](TrackerEventContext context) {
            if (auto* self = weak.get()) self->showQuitConfirmation(context);
        });
}

runtime::Task<void> AppDelegate::setupAfterInstallation() {
    const auto step = [this](const char* name) { logStartupStep(log, kSetupAfterInstallation, name); };
    auto& settings = SettingsStore::shared();

    step("EmergencyUpdate.checkForEmergencyUpdate()");
    (void)runtime::spawn(backgroundExecutor(), [] { return EmergencyUpdate::checkForEmergencyUpdate(); });
    step("setupExperiments()");
    runMainActorTask(setupExperiments);

    step("UserEventMonitor.start()");
    runMainActorTask([]() -> runtime::Task<void> {
        UserEventMonitor::shared().start();
        co_return;
    });

    step("MenuBarExtraController.setupPopover()");
    MenuBarExtraController::shared().setupPopover();

    step("UserEventMonitor.delegate");
    userEventHandler = &UserEventHandler::shared();
    UserEventMonitor::shared().setDelegate(userEventHandler);

    step("AXMonitor.permissionDelegate");
    AXMonitor::shared().setPermissionDelegate(this);

    step("onboarding");
    decideOnboarding();

    step("KeyboardShortcuts.onKeyDown(Paraphrasing_Open, Correction_Open)");
    if (!registerShortcutHandlers()) {
        log.info("🚀 %{public}s > not in this build: %{public}s", kSetupAfterInstallation,
                 "KeyboardShortcuts.onKeyDown(Paraphrasing_Open, Correction_Open)");
    }

    step("setupLoginItem()");
    setupLoginItem();
    step("setupUninstallHelper()");
    setUpLaunchAgentsAtStartup();

    step("initializeLanguagesIfNeeded(from:)");
    const icu::Locale& locale = icu::Locale::getDefault();
    (void)initializeLanguagesIfNeeded(locale.getName(), API::geoIpLanguagesLookup(), {locale.getLanguage()});

    step("AccountController.shared");
    (void)AccountController::shared();
    AXMonitor::shared()
        .focus.publisher()
        .removeDuplicates(sameApplication)
        .sink([weak = appkit::WeakRef<AppDelegate>(this)](const std::optional<AXMonitor::Focus>& focus) {
            if (auto* self = weak.get()) self->handleFocusedAppChange(focus);
        })
        .store(subscriptions);

    step("currentAppVersion");
    bookVersion();

    step("autoInstallPendingUpdate()");
    autoInstallPendingUpdate(log);

    step("OverlayWindowController.startObserving()");
    underlinesOverlayController = std::make_unique<OverlayWindowController>(appLogger("OverlayWindowController"));
    underlinesOverlayController->updateWindowsAndScreens();
    underlinesOverlayController->startObserving();

    step("LanguageDetector.shared");
    (void)LanguageDetector::shared();

    step("WidgetController.setupSubscriptions()");
    WidgetController::shared().setupSubscriptions();

    step("activationPolicy");
    appkit::Application::shared().setActivationPolicy(settings.showMenuBarExtrasIcon()
                                                          ? appkit::ActivationPolicy::accessory
                                                          : appkit::ActivationPolicy::regular);

    step("ScreenConfigurationMonitor.screens");
    ScreenConfigurationMonitor::shared()
        .screens.publisher()
        .dropFirst()
        .receiveOnMain()
        .sink([](const std::vector<appkit::Screen>&) {
            runMainActorTask([]() -> runtime::Task<void> {
                AXMonitor::shared().triggerFocusChangeNotification();
                co_return;
            });
        })
        .store(subscriptions);

    step("SelectionMonitor.start()");
    auto& selection = ScreenOverlay::SelectionMonitor::shared();
    selection.focusProvider = selectionFocusProvider(AXMonitor::shared());
    selection.start();

    step("ScreenOverlay.start(productName:)");
    startScreenOverlay();

    step("Checker.startObserving()");
    Checker::shared().startObserving();

    step("ParaphraseLoader.start()");
    ParaphraseLoader::shared().start(ProposalCardState::shared(), ParaphrasingCardController::shared(),
                                     AccountController::shared());
    co_return;
}

void AppDelegate::decideOnboarding() {
    auto& settings = SettingsStore::shared();
    const auto decision = Scribora::decideOnboarding(
        {platform::accessibility::AXIsProcessTrusted(), settings.onboardingCompleted(), settings.firstUse(),
         settings.dontShowLaunchWindow()},
        runtime::wallNow());
    if (decision.completesOnboarding) settings.setOnboardingCompleted(true);
    if (decision.opensOnSystemLaunch) settings.setOpenOnSystemLaunch(true);
    switch (decision.window) {
    case OnboardingDecision::Window::onboarding:
        OnboardingController::shared().showOnboarding(SetupStep::welcome_1);
        break;
    case OnboardingDecision::Window::launchWindow:
        LaunchWindowController::shared().showWindow(true, "automatic");
        break;
    case OnboardingDecision::Window::none: break;
    }
}

void AppDelegate::bookVersion() {
    auto defaults = SettingsStore::shared().defaults();
    const auto current = version();
    if (const auto update = detectVersionUpdate(defaults.string(SettingsKey::currentAppVersion), current)) {
        log.info("%s > successfully updated from %s to %s", kSetupAfterInstallation, update->previousVersion,
                 update->version);
        Tracker::shared().trackEvent(
            Tracker::Event::update_success, Tracker::EventContext::lifecycle, false, Tracker::EventType::system,
            std::nullopt, std::nullopt,
            Tracker::Properties{{"version", update->version}, {"previous_version", update->previousVersion}});
    }
    defaults.set(SettingsKey::currentAppVersion, current);
}

void AppDelegate::startScreenOverlay() {
    ScreenOverlay::ScreenOverlay::shared().start(std::string(kProductName), editorElementProvider(),
                                                                 {[] { return AICursorView(AICursor::shared()); }});
}

runtime::Task<void> AppDelegate::restartUserEventMonitor() {
    auto& monitor = UserEventMonitor::shared();
    monitor.stop();
    monitor.start();
    co_return;
}

void AppDelegate::handleFocusedAppChange(const std::optional<AXMonitor::Focus>& focus) {
    trackFocusedAppChange(AXMonitor::shared().focus.get(), focus);
    if (!focus || !focus->app.runningApp) return;
    if (focus->app.runningApp->bundleIdentifier() != kLoginWindowBundleID) return;
    runMainActorTask([this]() -> runtime::Task<void> {
        log.info("💾 %s > trigger update checking", kSetupAfterInstallation);
        autoInstallPendingUpdate(log);
        co_return;
    });
}

}  // namespace Scribora
