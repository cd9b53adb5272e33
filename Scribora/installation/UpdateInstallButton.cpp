/*
 * Builds the card's action from a view-local flag and the controller's published state, and
 * rebuilds it when the observed controller changes. Pressing the download button spawns a
 * coroutine on the main executor; it raises the flag, starts the immediate check and then polls
 * the controller. The controller is held by reference in the closures and in the coroutine, so it
 * must outlive both.
 */
#include "Scribora/installation/UpdateInstallButton.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/ui-components/ButtonStyles.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

namespace Scribora {

namespace runtime = platform::runtime;
namespace ui = platform::ui;
using namespace std::chrono_literals;

namespace {

// Download and install: the immediate check, then the wait for the
// framework's install decision while its window is open and a cycle still
// runs. Only an update that is ready restarts the application; otherwise it
// keeps running and the card shows what the check reached.
runtime::Task<void> downloadAndInstall(UpdateController& controller, ui::Binding<bool> isInstallInProgress) {
    // Raised before the first suspension, so the progress indicator replaces the button while the
    // check is still starting and isDownloadInProgress is false.
    isInstallInProgress.set(true);
    auto check = controller.checkForUpdatesAndInstallImmediately();
    const bool started = co_await check;
    const auto stillRunning = [&controller] {
        const auto* updater = controller.updater();
        return controller.isDownloadInProgress.get() || (updater && updater->sessionInProgress());
    };
    // An unset deadline counts as closed, and the comparison is strict: with a deadline of
    // 12:00:10 the window is open at 12:00:09 and closed at 12:00:10.
    const auto windowOpen = [&controller] {
        const auto& until = controller.immediatelyInstallDownloadedUpdateUntil;
        return until && *until > runtime::wallNow();
    };
    if (started) {
        // Sleeps before the first test, giving the check one second to show some state; an update
        // ready after 0.3 s is noticed at about 1 s.
        do {
            try {
                co_await runtime::sleep(1s);
            } catch (const runtime::CancellationError&) {
                // Cancellation ends only the wait: the code below still clears the flag or goes on
                // to the install.
                break;
            }
        } while (!controller.isReadyToInstallUpdateOnRelaunch.get() && windowOpen() && stillRunning());
    }
    // Tested even when no check started, so an update that was already ready is still installed.
    if (controller.isReadyToInstallUpdateOnRelaunch.get()) {
        controller.checkIfReadyToInstallAndRestart();
        co_return;
    }
    isInstallInProgress.set(false);
}

}  // namespace

ui::View UpdateInstallButton::body() const {
    // The closures capture these locals instead of `this`, since they can run after the struct is
    // gone. `controller` is itself a reference, so capturing it by reference binds to the
    // controller and not to this stack frame.
    auto& controller = updateController;
    const auto logger = log;
    const auto buttonSize = size;
    return ui::WithState<bool>(false, [&controller, logger, buttonSize](ui::Binding<bool> isInstallInProgress) {
               // Comes first so that an update turning ready during a running install doesn't
               // offer a second restart button.
               if (isInstallInProgress.get() || controller.isDownloadInProgress.get()) {
                   return ui::ProgressView().controlSize(ui::ControlSize::small).padding(ui::Edges::leading);
               }
               if (controller.isReadyToInstallUpdateOnRelaunch.get()) {
                   return ui::Button(Strings::UpdaterInstall(),
                                     [&controller, logger] {
                                         logger.info("Restarting app to install existing update");
                                         controller.restartApp();
                                     })
                       .buttonStyle(PrimaryButton{buttonSize, ButtonTheme::brand, false});
               }
               return ui::Button(Strings::UpdaterDownload(),
                                 [&controller, logger, isInstallInProgress] {
                                     logger.info("Downloading and installing update");
                                     (void)runtime::spawn(runtime::Executor::main(), [&controller, isInstallInProgress] {
                                         // The lambda only calls the coroutine, which takes the
                                         // binding by value into its own frame and so doesn't
                                         // depend on the lambda's captures.
                                         return downloadAndInstall(controller, isInstallInProgress);
                                     });
                                 })
                   .buttonStyle(PrimaryButton{buttonSize, ButtonTheme::brand, false});
           })
        .observe(controller)
        .accessibilityIdentifier("UpdateInstallButton");
}

}  // namespace Scribora
