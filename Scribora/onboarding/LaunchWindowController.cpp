/*
 * Keeps at most one launch window alive behind the shared controller. A show request is recorded
 * first, builds the window when launchWindow is empty, may activate the app, and ends with a
 * tracked event that carries the source. Building gives the window its title and its delegate,
 * because windowWillClose recognises the window by that title. Closing then empties launchWindow,
 * which is what lets a later request build a fresh window.
 */
#include "Scribora/onboarding/LaunchWindowController.hpp"

#include "Scribora/onboarding/LaunchView.hpp"
#include "Scribora/onboarding/LaunchViewModel.hpp"
#include "Scribora/onboarding/WindowReveal.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/AppSetting.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/runtime/Executor.hpp"

#include <chrono>

namespace Scribora {

namespace appkit = platform::appkit;

namespace {

constexpr auto kLaunchWindowShowDelay = std::chrono::milliseconds(200);

}  // namespace

LaunchWindowController& LaunchWindowController::shared() {
    // Allocated once and never deleted, so no destructor runs at process exit while other static
    // objects are being torn down.
    static LaunchWindowController* const controller = new LaunchWindowController();
    return *controller;
}

LaunchWindowController::LaunchWindowController() : log_(appLogger("LaunchWindowController")) {}

void LaunchWindowController::showWindow(bool activate, const std::string& source) {
    requests_.push_back({activate, source});
    if (!launchWindow) createLaunchWindow();
    if (activate) appkit::Application::shared().activate(true);
    Tracker::shared().trackEvent(TrackerEvent::opened_launch_window, TrackerEventContext::launch_window, false,
                                 TrackerEventType::user, std::nullopt, Tracker::Value(source));
}

void LaunchWindowController::createLaunchWindow() {
    auto window = std::make_shared<appkit::Window>();
    launchWindow = window;

    AppSetting<bool> hideLaunchWindow(StoreProperties::dontShowLaunchWindow);
    // Made outside the lambda and captured by it, so a rebuilt body gets the same model and keeps
    // its state.
    auto model = std::make_shared<LaunchViewModel>();
    auto hosting = std::make_shared<appkit::HostingController>(
        [hideLaunchWindow, model] { return LaunchView{hideLaunchWindow, model}.body(); });

    window->title = windowTitle;
    window->setDelegate(this);
    window->setContentViewController(hosting);
    window->titleVisibility = appkit::WindowTitleVisibility::hidden;
    window->titlebarAppearsTransparent = true;
    window->isMovableByWindowBackground = false;
    hosting->hostingView().setNeedsDisplay(true);
    window->backgroundColor = platform::ui::Color::asset("color-bgnd-sunken");
    // Ownership lies with the shared_ptr; an AppKit window that released itself on close would be
    // let go twice.
    window->isReleasedWhenClosed = false;
    window->setStyleMask(appkit::WindowStyleMask::titled | appkit::WindowStyleMask::closable |
                         appkit::WindowStyleMask::miniaturizable | appkit::WindowStyleMask::fullSizeContentView);
    auto& content = hosting->hostingView();
    content.accessibility().title = "LaunchWindowView";
    content.accessibility().identifier = "LaunchWindowView";
    content.accessibility().isElement = true;
    window->accessibility().isElement = true;
    window->accessibility().title = "LaunchWindow";
    addToAppAccessibilityChildren(content);

    Tracker::shared().trackEvent(TrackerEvent::opened_launch_window, TrackerEventContext::launch_window);
    // Kept off screen until the delayed reveal, so the window does not show during the wait.
    window->orderOut();
    revealWindowAfter(window, kLaunchWindowShowDelay);
}

void LaunchWindowController::windowWillClose(appkit::Window& window) {
    if (window.title != windowTitle) return;
    // The window is still closing: it is released on a later pass.
    if (auto closing = std::move(launchWindow)) platform::runtime::Executor::main().post([closing] {});
    launchWindow.reset();
    Tracker::shared().trackEvent(TrackerEvent::closed_launch_window, TrackerEventContext::launch_window);
}

void LaunchWindowController::resetForTesting() {
    requests_.clear();
    if (auto window = std::move(launchWindow)) {
        // Detached before close(), otherwise windowWillClose would run and track a close event.
        // The local pointer keeps the window alive through the call.
        window->setDelegate(nullptr);
        window->close();
    }
}

}  // namespace Scribora
