#include "Scribora/web-editor/EditorController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

EditorController& EditorController::shared() {
    static EditorController instance;
    return instance;
}

EditorController::EditorController() : log_(appLogger("EditorController")) {}

void EditorController::openEditorWithFocusedText(Tracker::EventContext context) {
    focusedTextRequests_.push_back(context);
    log_.notice("%{public}s > the editor is not in this build", "openEditorWithFocusedText(context:)");
}

void EditorController::openEditor(std::optional<std::string>, bool, std::optional<Tracker::Event>) {
    constexpr const char* method = "openEditor(withText:isHTML:trackingEvent:)";
    ++openEditorRequests_;
    log_.debug("📝 %s", method);
    log_.error("📝 %s > called even though editor is not available in current target", method);
}

void EditorController::resetForTesting() {
    focusedTextRequests_.clear();
    openEditorRequests_ = 0;
}

}  // namespace Scribora
