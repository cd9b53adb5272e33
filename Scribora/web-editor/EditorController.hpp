#pragma once

// The editor window's controller. This build has no editor: a request to
// open it with the focused text is noted (tests read them) and logged, and
// opening it with a given text only logs that the editor is not available.

#include "Scribora/tracking/Tracker.hpp"
#include "platform/foundation/Logger.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Scribora {

class EditorController {
public:
    // Created on first use and kept until the process ends.
    static EditorController& shared();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    // The editor with the focused application's selected text or value.
    void openEditorWithFocusedText(Tracker::EventContext context);
    // The editor with `text` (none: an empty one). Not available in this target.
    void openEditor(std::optional<std::string> text = std::nullopt, bool isHTML = false,
                    std::optional<Tracker::Event> trackingEvent = std::nullopt);

    // The contexts of the focused-text requests, in order.
    const std::vector<Tracker::EventContext>& focusedTextRequests() const { return focusedTextRequests_; }
    int openEditorRequestCount() const { return openEditorRequests_; }
    void resetForTesting();

private:
    EditorController();
    platform::foundation::Logger log_;
    std::vector<Tracker::EventContext> focusedTextRequests_;
    int openEditorRequests_ = 0;
};

}  // namespace Scribora
