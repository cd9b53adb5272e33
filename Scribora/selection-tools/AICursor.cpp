#include "Scribora/selection-tools/AICursor.hpp"

#include "Scribora/settings-store/AppLogger.hpp"

namespace Scribora {

AICursor& AICursor::shared() {
    static AICursor* const cursor = new AICursor();
    return *cursor;
}

platform::ui::View AICursorView(AICursor&) {
    static const bool logged = [] {
        appLogger("AICursorView").info("%{public}s > the AI cursor is not in this build", "body");
        return true;
    }();
    (void)logged;
    return platform::ui::EmptyView();
}

}  // namespace Scribora
