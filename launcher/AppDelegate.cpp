/*
 * Decides once at launch whether the login item has work to do. A running main application or a
 * switched-off setting ends the process before anything is observed or opened. Otherwise it starts
 * the main application and stays, until a kill notification carrying that application's identifier
 * reaches terminate().
 */
#include "launcher/AppDelegate.hpp"

#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/DistributedNotificationCenter.hpp"

#include <algorithm>

namespace ScriboraLauncher {

namespace appkit = platform::appkit;

namespace {

constexpr const char* kMainAppBundleIdentifier = "com.scribora.desktop";

}  // namespace

void AppDelegate::applicationDidFinishLaunching(appkit::Application& application) {
    if (const auto windows = application.windows(); !windows.empty()) windows.front()->close();

    if (isMainAppRunning()) {
        terminate();
        return;
    }
    if (!Scribora::SettingsStore::shared().openOnSystemLaunch()) {
        terminate();
        return;
    }
    // Observing starts before the launch, so the notification the opened application posts cannot
    // arrive unheard. With no application installed, the observer stays and the process keeps
    // waiting.
    killObserver_ = platform::foundation::DistributedNotificationCenter::defaultCenter().addObserver(
        std::string(Scribora::NotificationName::killLauncher), std::string(kMainAppBundleIdentifier),
        [this](const platform::foundation::DistributedNotification&) { terminate(); });
    launchApplication(kMainAppBundleIdentifier);
}

void AppDelegate::terminate() { appkit::Application::shared().terminate(); }

bool AppDelegate::isMainAppRunning() const {
    const auto running = appkit::Workspace::shared().runningApplications();
    return std::any_of(running.begin(), running.end(), [](const auto& app) {
        return !app->isTerminated() && app->bundleIdentifier() == kMainAppBundleIdentifier;
    });
}

void AppDelegate::launchApplication(const std::string& bundleIdentifier, LaunchCompletion completion) {
    auto& workspace = appkit::Workspace::shared();
    const auto url = workspace.urlForApplication(bundleIdentifier);
    if (!url) {
        if (completion) completion(nullptr, "no application with the bundle identifier " + bundleIdentifier);
        return;
    }
    workspace.openApplication(*url);
    if (!completion) return;
    // Read straight after the open request, so the list may still be empty: completion then gets a
    // null application and no error.
    const auto running = appkit::RunningApplication::runningApplications(bundleIdentifier);
    completion(running.empty() ? nullptr : running.front(), std::nullopt);
}

}  // namespace ScriboraLauncher
