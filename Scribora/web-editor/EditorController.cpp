#include "Scribora/web-editor/EditorController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

EditorController& EditorController::shared() {
    static EditorController* const controller = new EditorController();
    return *controller;
}

EditorController::EditorController() : log_(appLogger("EditorController")) {}

void EditorController::openEditor(std::optional<std::string> withText, bool isHTML,
                                  std::optional<std::string> trackingEvent) {
    openRequests_.push_back({std::move(withText), isHTML, std::move(trackingEvent)});
    log_.info("%{public}s > the editor is not in this build", "openEditor(withText:isHTML:trackingEvent:)");
}

void EditorController::handleOpenFileURL(const platform::foundation::URL& url) {
    openedFiles_.push_back(url);
    log_.info("%{public}s > the editor is not in this build", "handleOpenFileURL(_:)");
}

platform::runtime::Task<void> EditorController::pasteClipboardAsPlainText() {
    ++pasteRequests_;
    log_.info("%{public}s > the editor is not in this build", "pasteClipboardAsPlainText()");
    co_return;
}

platform::runtime::Task<void> EditorController::openFileWithPanel() {
    ++openPanelRequests_;
    log_.info("%{public}s > the editor is not in this build", "openFileWithPanel()");
    co_return;
}

void EditorController::resetForTesting() {
    openRequests_.clear();
    openedFiles_.clear();
    pasteRequests_ = 0;
    openPanelRequests_ = 0;
    editorWindow.reset();
    editorViewController = {};
    loginPreventedOpenAt.reset();
    tempHTMLText.reset();
}

}  // namespace Scribora
