#pragma once

// The 30-second time-out of a web page's loading view: at most one pending per
// view. When it runs out it reports `event` and calls `onTimeout`; cancelled,
// it writes `cancelledLine` at info level. Main thread only.

#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/Task.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Scribora {

class WebPageLoadingTimeout : public platform::reactive::ObservableObject {
public:
    struct Description {
        std::string event;
        std::string cancelledLine;
        SourceLocation location;
    };

    WebPageLoadingTimeout(platform::foundation::Logger log, Description description, std::function<void()> onTimeout);
    ~WebPageLoadingTimeout() override;

    // Cancels the pending time-out and starts a new one.
    void waitForLoad();
    void cancel();

private:
    platform::foundation::Logger log_;
    Description description_;
    std::function<void()> onTimeout_;
    std::optional<platform::runtime::Task<void>> task_;
};

}  // namespace Scribora
