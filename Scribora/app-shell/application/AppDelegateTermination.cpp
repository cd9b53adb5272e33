// The delegate's quit rules: with a Dock icon a quit only hides it, as a
// menu-bar application a quit is granted; the quit confirmation; activity.

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/AppDelegate.hpp"
#include "Scribora/app-shell/application/QuitConfirmation.hpp"
#include "Scribora/app-shell/application/RunMainActorTask.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/BundleInfo.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Workspace.hpp"

#include <chrono>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;

namespace {

constexpr std::chrono::seconds kAlertFlushTimeout{3};
constexpr std::chrono::seconds kQuitFlushTimeout{2};

}  // namespace

appkit::TerminateReply AppDelegate::applicationShouldTerminate(Application& application) {
    if (!isComputerShuttingDown && application.activationPolicy() == appkit::ActivationPolicy::regular) {
        runMainActorTask([]() -> runtime::Task<void> {
            if (auto& window = EditorController::shared().editorWindow) window->orderOut();
            auto& app = Application::shared();
            if (app.activationPolicy() != appkit::ActivationPolicy::accessory) {
                app.setActivationPolicy(appkit::ActivationPolicy::accessory);
                app.activate(true);
            }
            co_return;
        });
        return appkit::TerminateReply::cancel;
    }
    return appkit::TerminateReply::now;
}

void AppDelegate::applicationWillTerminate(Application&) {
    log.info("👋 %{public}s %{public}s will terminate", kProductName,
             appVersion(platform::foundation::Bundle::main()));
    Tracker::shared().trackEvent(Tracker::Event::terminated_app, Tracker::EventContext::lifecycle, false,
                                 Tracker::EventType::system);
}

void AppDelegate::applicationWillResignActive(Application&) {
    auto& menuBar = MenuBarExtraController::shared();
    if (menuBar.popoverAlignmentTask) menuBar.popoverAlignmentTask->cancel();
    menuBar.popoverAlignmentTask.reset();
    menuBar.popover.close();
}

void AppDelegate::applicationDidBecomeActive(Application&) {}

void AppDelegate::computerWillShutDown(const platform::foundation::Notification&) {
    log.info("%s", "computerWillShutDown(_:)");
    isComputerShuttingDown = true;
}

void AppDelegate::showQuitConfirmation(TrackerEventContext context) {
    auto& tracker = Tracker::shared();
    tracker.trackEvent(Tracker::Event::shown_quit_application_alert, context, false, Tracker::EventType::system);
    runMainActorTask([] { return Tracker::shared().sync(kAlertFlushTimeout); });

    auto alert = makeQuitConfirmationAlert();
    switch (quitConfirmationAnswer(alert.runModal())) {
    case QuitConfirmationAnswer::keepRunning:
        tracker.trackEvent(Tracker::Event::clicked_quit_confirmation_keep_running, context, false,
                           Tracker::EventType::user);
        break;
    case QuitConfirmationAnswer::feedback:
        if (const auto& form = AppConstants::feedbackFormURL()) appkit::Workspace::shared().open(*form);
        break;
    case QuitConfirmationAnswer::quit:
        tracker.trackEvent(Tracker::Event::clicked_quit_confirmation_quit, Tracker::EventContext::lifecycle, false,
                           Tracker::EventType::user);
        // As a menu-bar application the coming quit request is granted.
        Application::shared().setActivationPolicy(appkit::ActivationPolicy::accessory);
        runMainActorTask([]() -> runtime::Task<void> {
            auto flushing = Tracker::shared().sync(kQuitFlushTimeout);
            co_await flushing;
            Application::shared().terminate();
        });
        break;
    }
}

}  // namespace Scribora
