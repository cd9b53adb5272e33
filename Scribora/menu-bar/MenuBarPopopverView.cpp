#include "Scribora/menu-bar/MenuBarPopopverView.hpp"

#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/menu-bar/MBFooterView.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"

namespace Scribora {

namespace ui = platform::ui;

MenuBarPopopverView::MenuBarPopopverView(MenuBarExtraController& menuBarExtra)
    : log_(appLogger("MenuBarPopopver")), menuBarExtra_(menuBarExtra), isInDebugMode_(SettingsKey::debugMode, false) {}

MenuBarPopopverView::~MenuBarPopopverView() = default;

void MenuBarPopopverView::attach(ui::ViewHost& host) {
    host.observe(menuBarExtra_);
    host.observe(isInDebugMode_);
}

PauseCheckingViewModel& MenuBarPopopverView::pauseCheckingViewModel() {
    if (!pauseCheckingViewModel_) pauseCheckingViewModel_ = std::make_unique<PauseCheckingViewModel>();
    return *pauseCheckingViewModel_;
}

TermsUpdateJune25& MenuBarPopopverView::termsUpdateJune25() {
    if (!termsUpdateJune25_) termsUpdateJune25_ = std::make_unique<TermsUpdateJune25>();
    return *termsUpdateJune25_;
}

platform::runtime::Task<void> MenuBarPopopverView::loadTermsConfig() { co_return; }

ui::View MenuBarPopopverView::body() {
    const double width = menuBarExtra_.showRatingPrompt.get() ? 460 : 380;
    return ui::VStack(ui::HorizontalAlignment::leading, 12, {MBFooterView{isInDebugMode_.binding()}})
        .padding(12)
        .frame(width, std::nullopt)
        .fixedSize();
}

}  // namespace Scribora
