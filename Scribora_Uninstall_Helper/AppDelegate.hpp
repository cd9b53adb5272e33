#pragma once

#include "platform/appkit/Application.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

namespace Scribora_Uninstall_Helper {

// One run started by launchd: asks for feedback once the application is in
// the Trash, then resets the first-use settings and removes its own agent;
// in every other case it ends at once.
class AppDelegate : public platform::appkit::ApplicationDelegate {
public:
    // Aborts without a main bundle identifier: the loggers need it.
    AppDelegate();

    void applicationWillFinishLaunching(platform::appkit::Application& application) override;
    void applicationDidFinishLaunching(platform::appkit::Application& application) override;

    // The decision and the prompt.
    void checkIfAppIsInTrash();

private:
    platform::runtime::Task<void> cleanUp();
    void terminate();

    platform::foundation::Logger log;
};

}  // namespace Scribora_Uninstall_Helper
