#include "Scribora/selection-tools/CoreToolsController.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

CoreToolsController& CoreToolsController::shared() {
    static CoreToolsController instance;
    return instance;
}

CoreToolsController::CoreToolsController() : log_(appLogger("CoreToolsController")) {}

platform::runtime::Task<void> CoreToolsController::showCoreToolsMenu(
    std::optional<platform::foundation::TextRange> selectedRange) {
    menuRequests_.push_back(selectedRange);
    log_.notice("%{public}s > the toolbox is not in this build", "showCoreToolsMenu(selectedRange:)");
    co_return;
}

}  // namespace Scribora
