#pragma once

// The launch window's owner: builds the window when none is open, shows it
// 0.2 s later, and forgets it when it closes. Main thread only.

#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Scribora {

class LaunchWindowController : public platform::appkit::WindowDelegate {
public:
    struct ShowRequest {
        bool activate = false;
        std::string source;
    };

    static LaunchWindowController& shared();

    void showWindow(bool activate, const std::string& source);
    void windowWillClose(platform::appkit::Window& window) override;

    // The launch window while it exists.
    std::shared_ptr<platform::appkit::Window> launchWindow;
    const std::string windowTitle = "Welcome";

    const std::vector<ShowRequest>& showRequests() const { return requests_; }
    // Forgets the requests and drops the window without its events.
    void resetForTesting();

private:
    LaunchWindowController();
    void createLaunchWindow();

    platform::foundation::Logger log_;
    std::vector<ShowRequest> requests_;
};

}  // namespace Scribora
