#pragma once

// The editor assistant's sidebar. This build has no editor assistant yet: the
// controller notes each request to open it (tests read them) and logs that
// the sidebar is not available.

#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <vector>

namespace Scribora {

class EditorAssistantController {
public:
    // What asked for the assistant.
    enum class OpenSource { widget, menuBar, correctionCard };

    // Created on first use and kept until the process ends.
    static EditorAssistantController& shared();
    EditorAssistantController(const EditorAssistantController&) = delete;
    EditorAssistantController& operator=(const EditorAssistantController&) = delete;

    platform::runtime::Task<void> open(OpenSource source);

    const std::vector<OpenSource>& openRequests() const { return openRequests_; }
    void resetForTesting() { openRequests_.clear(); }

private:
    EditorAssistantController();
    platform::foundation::Logger log_;
    std::vector<OpenSource> openRequests_;
};

}  // namespace Scribora
