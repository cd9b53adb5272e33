#pragma once

#include "platform/appkit/Application.hpp"
#include "platform/foundation/NotificationCenter.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::appkit {
class RunningApplication;
}

namespace ScriboraLauncher {

// Opens the main application at login unless it runs already or the user
// turned that off, then waits for it to say it has started.
class AppDelegate : public platform::appkit::ApplicationDelegate {
public:
    using LaunchCompletion =
        std::function<void(std::shared_ptr<platform::appkit::RunningApplication>, std::optional<std::string> error)>;

    void applicationDidFinishLaunching(platform::appkit::Application& application) override;

    // The action of the kill notification.
    void terminate();
    bool isMainAppRunning() const;
    // Opens the installed application; an unknown identifier opens nothing.
    void launchApplication(const std::string& bundleIdentifier, LaunchCompletion completion = nullptr);

private:
    platform::foundation::ObserverToken killObserver_;
};

}  // namespace ScriboraLauncher
