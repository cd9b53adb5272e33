#pragma once

// The application object's delegate: the start-up sequence, the addresses,
// files and Services requests handed to the running application, Dock-icon
// clicks, the quit rules and the quit confirmation. It is also the
// accessibility monitor's permission delegate. One per process, on the main
// thread.

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/PermissionDelegate.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Services.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/reactive/Cancellable.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class InstallationController;
class OverlayWindowController;
class UserEventHandler;

class AppDelegate final : public platform::appkit::ApplicationDelegate,
                          public PermissionDelegate,
                          public platform::appkit::ServicesProvider {
public:
    using Application = platform::appkit::Application;
    using URL = platform::foundation::URL;

    AppDelegate();
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // ---- launching --------------------------------------------------------------
    void applicationWillFinishLaunching(Application& application) override;
    void applicationDidFinishLaunching(Application& application) override;
    // The start-up after the installation check.
    platform::runtime::Task<void> setupAfterInstallation();
    // The installation check followed by setupAfterInstallation(), started
    // when launching; tests await it.
    const std::optional<platform::runtime::Task<void>>& installationTask() const { return installationTask_; }

    // ---- addresses, files, Services and the Dock icon --------------------------
    // Only the first address is handled.
    void applicationOpenURLs(Application& application, const std::vector<URL>& urls) override;
    void handleDeepLinkURL(const URL& url);
    // The Services entry: opens the editor with the selection's plain text.
    // `error` is never set.
    void handleOpenInEditorServiceRequest(const platform::appkit::Pasteboard& pasteboard,
                                          const std::string& userData, std::string* error);
    // The Services entries' methods by the name the bundle gives them.
    platform::appkit::ServiceMethod serviceMethod(const std::string& message) override;
    bool applicationShouldHandleReopen(Application& application, bool hasVisibleWindows) override;

    // ---- quitting and activity -------------------------------------------------
    platform::appkit::TerminateReply applicationShouldTerminate(Application& application) override;
    void applicationWillTerminate(Application& application) override;
    void applicationWillResignActive(Application& application) override;
    void applicationDidBecomeActive(Application& application) override;
    // The system is logging out or shutting down: quit requests are granted.
    void computerWillShutDown(const platform::foundation::Notification& notification);
    // Asks whether to quit; `context` names the caller's button.
    void showQuitConfirmation(TrackerEventContext context);

    // ---- focus and permission --------------------------------------------------
    platform::runtime::Task<void> restartUserEventMonitor() override;
    // Runs before the monitor stores `focus`: its focus is still the previous one.
    void handleFocusedAppChange(const std::optional<AXMonitor::Focus>& focus);

    platform::foundation::Logger log;
    UserEventHandler* userEventHandler = nullptr;
    std::unique_ptr<OverlayWindowController> underlinesOverlayController;
    // The one of this launch: identifies the installer image, then checks the installation.
    std::unique_ptr<InstallationController> installationController;
    bool isComputerShuttingDown = false;
    std::optional<platform::runtime::Task<void>> updateStatusTask;
    platform::reactive::CancellableSet subscriptions;
    bool isUserLaunch = false;

private:
    platform::runtime::Task<void> runLoginFlow(URL url);
    void decideOnboarding();
    void bookVersion();
    void startScreenOverlay();

    std::optional<platform::runtime::Task<void>> installationTask_;
    platform::foundation::ObserverToken powerOffObserver_;
};

}  // namespace Scribora
