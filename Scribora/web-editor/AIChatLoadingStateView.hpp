#pragma once

// What covers the chat while its page loads: the logo with a progress
// indicator, or a warning symbol and a retry button once loading failed. A
// page that has not reported a signed-in user 30 seconds after the view came
// on screen, or after the last retry, is reported and turned into the error.

#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>

namespace Scribora {

class AIChatState;

struct AIChatLoadingStateView {
    platform::foundation::Logger log;
    // Owned by the chat's view controller, which outlives the view.
    std::shared_ptr<AIChatState> chatState;
    std::function<void()> onRetry;

    platform::ui::View body() const;
};

}  // namespace Scribora
