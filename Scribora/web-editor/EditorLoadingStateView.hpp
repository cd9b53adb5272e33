#pragma once

// What covers the editor's web view while its page loads: an animated
// character with a title and a subtitle per state, and a retry button once
// loading failed. A page still loading 30 seconds after the view came on
// screen, or after the last retry, is reported and turned into the error.

#include "platform/foundation/Logger.hpp"
#include "platform/ui/View.hpp"

#include <functional>
#include <memory>

namespace Scribora {

class EditorState;

struct EditorLoadingStateView {
    platform::foundation::Logger log;
    // Owned by the editor's view controller, which outlives the view.
    std::shared_ptr<EditorState> editorState;
    std::function<void()> onRetry;

    platform::ui::View body() const;
};

}  // namespace Scribora
