#pragma once

// The web editor's controller: every request to open the editor with some
// text ends here (the menu-bar card, the editor shortcut, opened files, the
// clipboard, deep links, Services, the main menu). The editor itself is not
// available in this build: opening it writes two log lines. The Open command
// builds its window hidden, which loads the editor page; nothing shows it.

#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/EditorViewController.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Task.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::foundation {
class URL;
}

namespace Scribora {

class EditorController final : public EditorDelegate, public platform::appkit::WindowDelegate {
public:
    struct OpenRequest {
        std::optional<std::string> text;
        bool isHTML = false;
        std::optional<Tracker::Event> trackingEvent;
    };

    // Created on first use and kept until the process ends.
    static EditorController& shared();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    // Not available in this build: two log lines, nothing shown or kept.
    void openEditor(std::optional<std::string> withText = std::nullopt, bool isHTML = false,
                    std::optional<Tracker::Event> trackingEvent = std::nullopt);
    // The editor with the frontmost application's selected text; `context`
    // is the caller's event context.
    void executeEditorShortcut(Tracker::EventContext context);
    // ".txt" and ".md" as text, ".rtf" and ".html" as HTML text.
    void handleOpenFileURL(const platform::foundation::URL& url);
    // The editor with the general pasteboard's HTML, RTF or plain text.
    void openWithClipboardContent();
    // Builds the window once, then asks for a text or RTF file to open.
    platform::runtime::Task<void> showOpenFilePanel();
    // Pastes the general pasteboard's characters, without their formatting,
    // into the focused application.
    platform::runtime::Task<void> pasteAndMatchStyle();
    void createEditorWindow();

    void editorDidFinishLoading() override;
    void windowDidResize(platform::appkit::Window& window) override;
    void windowWillClose(platform::appkit::Window& window) override;

    // A plain window ordered out until createEditorWindow() replaces it.
    std::shared_ptr<platform::appkit::Window> editorWindow;
    std::shared_ptr<EditorViewController> editorViewController;
    // When an open request waited for a sign-in; the login link reopens the
    // editor while it is recent. Nothing in this build sets it.
    std::optional<platform::runtime::WallTime> loginPreventedOpenAt;
    // HTML text sent to the page once it is ready; nothing in this build sets it.
    std::optional<std::string> tempHTMLText;
    bool hasInitializedView = false;
    platform::runtime::WallTime lastEditorRefresh{};
    double editorRefreshPeriod = 43'200;

    // What openEditor was asked, in order (tests of its callers read it).
    const std::vector<OpenRequest>& openRequests() const { return openRequests_; }
    void resetForTesting();

private:
    EditorController();
    void showMissingAXPermissionsAlert();
    platform::runtime::Task<void> copySelectionAndOpen();

    platform::foundation::Logger log_;
    std::vector<OpenRequest> openRequests_;
    std::optional<platform::runtime::Task<void>> copySelectionTask_;
};

}  // namespace Scribora
