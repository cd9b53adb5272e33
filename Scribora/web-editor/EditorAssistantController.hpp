#pragma once

// The editor assistant's sidebar. This build has no editor assistant yet: the
// controller notes each request to open it (tests read them) and logs that
// the sidebar is not available.

#include "platform/appkit/Panel.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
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

    // The sidebar's window: made with the controller, never shown by this
    // build (a test may show it to stand for an open sidebar).
    platform::appkit::Panel& floatingWindow() { return *floatingWindow_; }

    const std::vector<OpenSource>& openRequests() const { return openRequests_; }
    void resetForTesting();

private:
    EditorAssistantController();
    platform::foundation::Logger log_;
    std::vector<OpenSource> openRequests_;
    std::shared_ptr<platform::appkit::Panel> floatingWindow_;
};

}  // namespace Scribora
