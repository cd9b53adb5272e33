/*
 * Runs the onboarding window from opening to the hint that follows its close. Showing it builds
 * the window if needed, blocks the checker, activates the app and notes whether System Settings
 * was already running, a fact the permission loop reads later. Closing stops that loop, drops the
 * annotation window and picks the hint from the permission and the enabled apps. The last active
 * step survives the close, because the hint's tracking still needs it.
 */
#include "Scribora/onboarding/OnboardingController.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/onboarding/OnboardingView.hpp"
#include "Scribora/onboarding/WindowReveal.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/Calendar.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/ProcessEnvironment.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Timer.hpp"

#include <chrono>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;

namespace {

struct OnboardingStepEvent {
    TrackerEvent event;
    TrackerEventContext context;
};

// Pairs a step with its event and context; showClosingHint uses the context alone. The switch has
// no default, so compilers that check enum switches can point out a newly added step.
OnboardingStepEvent stepOpenedEvent(SetupStep step) {
    switch (step) {
    case SetupStep::welcome_1:
        return {TrackerEvent::opened_onboarding_step_welcome, TrackerEventContext::onboarding_step_welcome};
    case SetupStep::appSelect_2:
        return {TrackerEvent::opened_onboarding_step_app_select, TrackerEventContext::onboarding_step_app_select};
    case SetupStep::accessibility_3:
        return {TrackerEvent::opened_onboarding_step_ax, TrackerEventContext::onboarding_step_ax};
    case SetupStep::openApp_4:
        return {TrackerEvent::opened_onboarding_step_get_started, TrackerEventContext::onboarding_step_get_started};
    }
    // Reached only by a value that matches no enumerator, which is possible because
    // trackStepOpened casts plain integers to SetupStep.
    return {TrackerEvent::opened_onboarding_step_welcome, TrackerEventContext::onboarding_step_welcome};
}

constexpr auto kOnboardingShowDelay = std::chrono::milliseconds(200);
constexpr auto kOnboardingTrackerSyncTimeout = std::chrono::seconds(5);

}  // namespace

OnboardingController& OnboardingController::shared() {
    static OnboardingController* const controller = new OnboardingController();
    return *controller;
}

// Every major version from 13 up sets isVentura, so 14 counts as well, while 12 does not.
OnboardingController::OnboardingController()
    : isVentura(platform::foundation::ProcessEnvironment::shared().operatingSystemVersion().majorVersion > 12),
      log_(appLogger("OnboardingController")) {}

// The timer callback holds a raw pointer to this controller, so the loop must not outlive it.
OnboardingController::~OnboardingController() { stopAXPermissionsAnnotationLoop(); }

void OnboardingController::showOnboarding(SetupStep step) {
    if (!onboardingWindow) createOnboardingWindow(step);
    // From here on the steps run on every call, also when the window was already open.
    auto& checker = Checker::shared();
    checker.clearProposals();
    checker.status.set(Checker::Status::blocked());
    appkit::Application::shared().activate(true);

    // Without a recorded first use nothing is sent; with one, it must match the current date.
    if (const auto firstUse = SettingsStore::shared().firstUse();
        firstUse && Calendar::current().isDate(*firstUse, runtime::wallNow())) {
        Tracker::shared().trackEvent(TrackerEvent::started_onboarding, TrackerEventContext::onboarding, true);
    }
    // Tests whether an answer is stored, not whether it is true. The first answer is kept because
    // the guidance itself may open System Settings, and asking again later would mistake that for
    // the user's own running copy.
    if (!wasSettingsAppRunningBefore) {
        wasSettingsAppRunningBefore = !appkit::RunningApplication::runningApplications(kSettingsBundleID).empty();
    }
}

void OnboardingController::createOnboardingWindow(SetupStep step) {
    auto window = std::make_shared<appkit::Window>();
    onboardingWindow = window;
    const OnboardingView root{*this, window, step};
    auto hosting = std::make_shared<appkit::HostingController>([root] { return root.body(); });

    // windowWillClose compares this title to tell its own window from others, so the two must stay
    // equal.
    window->title = windowTitle;
    window->setDelegate(this);
    window->setStyleMask(appkit::WindowStyleMask::titled | appkit::WindowStyleMask::closable |
                         appkit::WindowStyleMask::fullSizeContentView);
    window->setContentViewController(hosting);
    window->titleVisibility = appkit::WindowTitleVisibility::hidden;
    window->titlebarAppearsTransparent = true;
    window->isMovableByWindowBackground = false;
    // Floating keeps the window above normal ones, including System Settings when the guidance
    // opens it.
    window->setLevel(appkit::WindowLevel{appkit::WindowLevel::floating});

    auto& content = hosting->hostingView();
    content.accessibility().title = "OnboardingView";
    content.accessibility().identifier = "OnboardingView";
    window->accessibility().title = "OnboardingWindow";
    addToAppAccessibilityChildren(*window);
    addToAppAccessibilityChildren(content);

    window->orderOut();
    revealWindowAfter(window, kOnboardingShowDelay);
}

// Counts down through the enum's integer values, so the requested step is reported first and the
// earlier ones after it.
void OnboardingController::trackStepOpened(SetupStep step) {
    for (int s = static_cast<int>(step); s >= 0; --s) {
        const auto opened = stepOpenedEvent(static_cast<SetupStep>(s));
        Tracker::shared().trackEvent(opened.event, opened.context, true);
    }
    (void)runtime::spawn(runtime::Executor::main(), []() -> runtime::Task<void> {
        // Awaited inside a spawned task, so the caller returns at once and does not wait for the
        // sync.
        auto syncing = Tracker::shared().sync(kOnboardingTrackerSyncTimeout);
        co_await syncing;
    });
}

void OnboardingController::windowWillClose(appkit::Window& window) {
    if (window.title != windowTitle) return;
    log_.debug("%s", "windowWillClose(_:)");
    // The window is still closing: it is released on a later pass.
    if (auto closing = std::move(onboardingWindow)) {
        runtime::Executor::main().post([closing] {});
    }
    onboardingWindow.reset();
    // Stopping the loop only hides the annotation window. The pointer is given up on the next
    // line, so a later onboarding builds a new one, with a new width difference.
    stopAXPermissionsAnnotationLoop();
    if (auto annotation = std::move(settingsAnnotationWindow)) annotation->orderOut();
    showClosingHint();
}

void OnboardingController::showClosingHint() {
    // Both conditions are needed: a trusted process with no enabled app still gets the "complete
    // setup" hint.
    const bool setupComplete =
        platform::accessibility::AXIsProcessTrusted() && !SettingsStore::shared().enabledAppInfos().empty();
    std::string title;
    TrackerEvent hintEvent;
    if (setupComplete) {
        title = replacingPlaceholder(localizedText("MenuBarHintReadyTitle"), kProductName);
        hintEvent = TrackerEvent::shown_onboarding_complete_hint;
    } else {
        title = localizedText("MenuBarHintCompleteSetupTitle");
        std::optional<TrackerEventContext> context;
        // With no active step the context stays empty and the step property is sent as the text
        // "nil".
        if (activeStep) context = stepOpenedEvent(*activeStep).context;
        Tracker::shared().trackEvent(TrackerEvent::closed_onboarding_window, context, false, TrackerEventType::user,
                                     std::nullopt, std::nullopt,
                                     Tracker::Properties{{"step", activeStep ? rawValue(*activeStep) : "nil"}});
        hintEvent = TrackerEvent::shown_onboarding_incomplete_hint;
    }

    auto& hints = MenuBarHintController::shared();
    hints.hint.lineOffsetX = 0;
    hints.hint.title = title;
    hints.hint.subtitle = localizedText("MenuBarHintReadySubtitle");
    hints.hint.trackingId = std::string("mx_is_ready");
    hints.hint.icon = std::nullopt;

    // Cancels the countdown of an earlier hint, which could otherwise close this one too soon.
    if (hints.closeTask) hints.closeTask->cancel();
    // When no position can be worked out the window is hidden; otherwise it takes key focus only
    // if it is able to.
    if (!hints.updateHintPosition()) hints.window.orderOut();
    else if (hints.window.canBecomeKeyWindow()) hints.window.makeKeyAndOrderFront();
    else hints.window.orderFront();

    std::optional<std::string> focusedApp;
    if (const auto& focus = AXMonitor::shared().focus.get()) focusedApp = focus->app.appInfo.bundleID;
    Tracker::shared().trackEvent(hintEvent, TrackerEventContext::menu_bar_hint, false, TrackerEventType::system,
                                 focusedApp, std::nullopt,
                                 Tracker::Properties{{"tracking_id", hints.hint.trackingId.get()}});
    // Stored in closeTask so that the next hint can cancel this countdown in turn.
    hints.closeTask = runtime::spawn(runtime::Executor::main(), [&hints]() -> runtime::Task<void> {
        auto closing = hints.closeAfterDelay(MenuBarHintController::kAutomaticCloseSeconds);
        co_await closing;
    });
}

void OnboardingController::resetForTesting() {
    stopAXPermissionsAnnotationLoop();
    if (auto window = std::move(onboardingWindow)) {
        // With the delegate gone windowWillClose does not run, so no hint appears, and the
        // annotation and the loop have to be cleaned up in this method itself.
        window->setDelegate(nullptr);
        window->close();
    }
    if (auto annotation = std::move(settingsAnnotationWindow)) annotation->orderOut();
    annotationWindowInitialDelta.reset();
    activeStep.reset();
    wasSettingsAppRunningBefore.reset();
}

}  // namespace Scribora
