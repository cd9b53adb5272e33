#pragma once

// The web editor's controller. This build has no web editor yet: every
// request is noted (tests read them) and logged as not available, and the
// controller has no editor window nor a web view.

#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/URL.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Scribora {

// What the editor's page would be asked to do; no page exists in this build.
struct EditorScriptDefaultRequest {
    std::string command;
    std::optional<std::string> text;
    std::optional<bool> isHTML;
    std::optional<std::string> service;
    std::optional<std::string> trackingEvent;
};

// The editor's view controller; without a web view until the editor exists.
class EditorViewController {
public:
    // The page's view; always none in this build.
    void* webView() const { return nullptr; }
    void sendMessage(const EditorScriptDefaultRequest& message) { sentMessages.push_back(message); }
    std::vector<EditorScriptDefaultRequest> sentMessages;
};

class EditorController {
public:
    struct OpenRequest {
        std::optional<std::string> text;
        bool isHTML = false;
        std::optional<std::string> trackingEvent;
    };

    static EditorController& shared();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    void openEditor(std::optional<std::string> withText = std::nullopt, bool isHTML = false,
                    std::optional<std::string> trackingEvent = std::nullopt);
    void handleOpenFileURL(const platform::foundation::URL& url);
    platform::runtime::Task<void> pasteClipboardAsPlainText();
    platform::runtime::Task<void> openFileWithPanel();

    // The editor's window; none in this build unless a test sets one.
    std::shared_ptr<platform::appkit::Window> editorWindow;
    EditorViewController editorViewController;
    // When opening the editor waited for a sign-in, and the text it was to show.
    std::optional<platform::runtime::WallTime> loginPreventedOpenAt;
    std::optional<std::string> tempHTMLText;

    const std::vector<OpenRequest>& openRequests() const { return openRequests_; }
    const std::vector<platform::foundation::URL>& openedFiles() const { return openedFiles_; }
    int pasteRequests() const { return pasteRequests_; }
    int openPanelRequests() const { return openPanelRequests_; }
    void resetForTesting();

private:
    EditorController();
    platform::foundation::Logger log_;
    std::vector<OpenRequest> openRequests_;
    std::vector<platform::foundation::URL> openedFiles_;
    int pasteRequests_ = 0;
    int openPanelRequests_ = 0;
};

}  // namespace Scribora
