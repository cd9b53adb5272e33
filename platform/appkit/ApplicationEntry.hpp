#pragma once

// The declarative application entry. An application value declares its
// delegate through an adaptor and its one scene, a settings scene whose
// commands shape the main menu:
//
//   struct MyApp {
//       ApplicationDelegateAdaptor<MyDelegate> appDelegate;
//       SettingsScene body() const { return SettingsScene{EmptyView()}.withCommands(...); }
//   };
//   int main() { return applicationMain<MyApp>(); }
//
// Making the value makes the delegate; launching installs it, builds the main
// menu and runs will and did finish launching; the main loop runs until the
// application terminates.

#include "platform/appkit/Application.hpp"
#include "platform/appkit/Commands.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/MainLoop.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform::appkit {

// Makes one delegate when the application value is made and keeps it for the
// value's lifetime.
template <class Delegate>
class ApplicationDelegateAdaptor {
public:
    ApplicationDelegateAdaptor() : delegate_(std::make_unique<Delegate>()) {}
    Delegate& wrappedValue() const { return *delegate_; }

private:
    std::unique_ptr<Delegate> delegate_;
};

// A scene that shows nothing of its own; its commands shape the main menu.
struct SettingsScene {
    ui::View content;
    Commands commands;

    SettingsScene withCommands(Commands added) const {
        SettingsScene scene = *this;
        for (auto& group : added) scene.commands.push_back(std::move(group));
        return scene;
    }
};

// The main menu of the scene's commands, named after the main bundle.
void installScene(const SettingsScene& scene);

// A scene that opens one window of its content at launch; the application
// keeps the window until it ends (a delegate may close it at once).
struct WindowGroupScene {
    ui::View content;
};

// Opens the group's window, in front, with the main menu named after the
// main bundle.
void installScene(const WindowGroupScene& scene);

struct LaunchOptions {
    // Runs on the main loop before the application value is made: what must
    // be in place before the delegate exists. False ends the program with
    // status 1 before launching.
    std::function<bool()> prepare;
    // Addresses the application was started with: an open request right
    // after launching.
    std::vector<foundation::URL> urlsToOpen;
};

// Makes the value, installs its delegate and scene, finishes launching and
// hands over the launch's addresses. On the main executor.
template <class App>
std::unique_ptr<App> launchApplication(const std::vector<foundation::URL>& urlsToOpen = {}) {
    auto app = std::make_unique<App>();
    auto& application = Application::shared();
    application.setDelegate(&app->appDelegate.wrappedValue());
    installScene(app->body());
    application.finishLaunching();
    if (!urlsToOpen.empty() && !application.isTerminated()) application.openURLs(urlsToOpen);
    return app;
}

// The program's entry: launches on the main loop and runs it until the
// application terminates. Answers the process's exit status.
template <class App>
int applicationMain(LaunchOptions options = {}) {
    std::unique_ptr<App> app;
    int status = 0;
    runtime::MainLoop::shared().post([&] {
        if (options.prepare && !options.prepare()) {
            status = 1;
            runtime::MainLoop::shared().stop();
            return;
        }
        app = launchApplication<App>(options.urlsToOpen);
        if (Application::shared().isTerminated()) runtime::MainLoop::shared().stop();
    });
    runtime::MainLoop::shared().run();
    return status;
}

}  // namespace platform::appkit
