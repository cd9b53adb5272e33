#include "Scribora/web-editor/EditorAssistantController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

EditorAssistantController& EditorAssistantController::shared() {
    static EditorAssistantController instance;
    return instance;
}

EditorAssistantController::EditorAssistantController()
    : log_(appLogger("EditorAssistantController")), floatingWindow_(std::make_shared<platform::appkit::Panel>()) {
    floatingWindow_->isReleasedWhenClosed = false;
}

void EditorAssistantController::resetForTesting() {
    openRequests_.clear();
    floatingWindow_->orderOut();
}

platform::runtime::Task<void> EditorAssistantController::open(OpenSource source) {
    openRequests_.push_back(source);
    log_.notice("%{public}s > the editor assistant is not in this build", "open(source:)");
    co_return;
}

}  // namespace Scribora
