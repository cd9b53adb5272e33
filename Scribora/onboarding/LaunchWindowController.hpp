#pragma once

// The launch window's controller. The launch window is not in this build: a
// request is recorded and logged.

#include "platform/foundation/Logger.hpp"

#include <string>
#include <vector>

namespace Scribora {

class LaunchWindowController {
public:
    struct ShowRequest {
        bool activate = false;
        std::string source;
    };

    static LaunchWindowController& shared();

    void showWindow(bool activate, const std::string& source);
    const std::vector<ShowRequest>& showRequests() const { return requests_; }
    void resetForTesting() { requests_.clear(); }

private:
    LaunchWindowController();
    platform::foundation::Logger log_;
    std::vector<ShowRequest> requests_;
};

}  // namespace Scribora
