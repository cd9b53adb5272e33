#include "Scribora/menu-bar/MenuBarHintController.hpp"

#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "Scribora/settings-store/AppKitExtensions.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"

#include <chrono>

namespace Scribora {

namespace appkit = platform::appkit;
namespace runtime = platform::runtime;

namespace {

constexpr const char* kReportFile = "Scribora/MenuBarHintController";

// Room kept between the bubble and the right edge of the item's screen.
constexpr double kScreenEdgeMargin = 20;

}  // namespace

MenuBarHintController& MenuBarHintController::shared() {
    static auto* const controller = new MenuBarHintController(MenuBarExtraController::shared(), AXMonitor::shared());
    return *controller;
}

MenuBarHintController::MenuBarHintController(MenuBarExtraController& menuBarExtraController, AXMonitor& axMonitor)
    : window({}, FloatingPanel::kStyleMask, appkit::BackingStoreType::buffered, false),
      log_(appLogger("MenuBarHintController")), menuBarExtraController_(menuBarExtraController),
      hintView_{hint, axMonitor} {
    // The floating panel set up level, spaces and title bar; this one is
    // also clear and stays where it is put.
    window.backgroundColor = platform::ui::Color::clear();
    window.isMovable = false;
    window.accessibility().identifier = "MenuBarHintWindow";
    // The window takes the bubble's size.
    window.setContentViewController(
        std::make_shared<appkit::HostingController>([view = hintView_] { return view.body(); }));
    addToAppAccessibilityChildren(window);

    hint.closeAction = [this] { hideHint(); };
    hint.clickAction = [&menuBarExtraController] { menuBarExtraController.showPopover(); };
    // A floating panel is on screen once made; the bubble starts hidden.
    hideHint();
}

MenuBarHintController::~MenuBarHintController() {
    if (closeTask) closeTask->cancel();
}

void MenuBarHintController::showHintIfNeeded(const std::string& bundleID) {
    const auto* row = EnableAppHint::forBundleID(bundleID);
    if (!row) return;
    auto& store = SettingsStore::shared();
    if (store.date(row->lastShownKey)) return;
    // The user turned the menu-bar icon off: nothing to point at, and
    // nothing wrong to report. The hint waits for the icon to come back.
    if (isStatusItemHidden()) return;

    hint.lineOffsetX = 0;
    hint.title = (*row->title)();
    hint.subtitle = (*row->subtitle)();
    hint.trackingId = std::string(row->trackingId);
    hint.icon = AppInfo(bundleID).icon();

    if (closeTask) closeTask->cancel();
    if (!updateHintPosition()) {
        // Not on screen, so not shown: the next focus may try again.
        window.orderOut();
        return;
    }
    // The panel never takes the focus, so this orders it front without
    // activating the application.
    if (window.canBecomeKeyWindow()) window.makeKeyAndOrderFront();
    else window.orderFront();

    Tracker::shared().trackEvent(TrackerEvent::shown_enable_app_hint, TrackerEventContext::menu_bar_hint, false,
                                 TrackerEventType::system, bundleID, std::nullopt,
                                 Tracker::Properties{{"tracking_id", hint.trackingId.get()}});
    closeTask = runtime::spawn(runtime::Executor::main(), [this]() -> runtime::Task<void> {
        auto closing = closeAfterDelay(kAutomaticCloseSeconds);
        co_await closing;
    });
    store.setDate(row->lastShownKey, runtime::wallNow());
}

bool MenuBarHintController::isStatusItemHidden() const {
    return !SettingsStore::shared().showMenuBarExtrasIcon() || !menuBarExtraController_.statusItem().isVisible();
}

bool MenuBarHintController::updateHintPosition() {
    constexpr const char* method = "updateHintPosition()";
    const bool hidden = isStatusItemHidden();
    const auto itemFrame = hidden ? std::nullopt : menuBarExtraController_.statusItemScreenFrame();
    if (!itemFrame) {
        log_.error("%s > Could not get menu bar extra frame", method);
        if (!hidden && !hasReportedMissingStatusItem_) {
            hasReportedMissingStatusItem_ = true;
            reportAndLogErrorEvent("NoMenuBarExtra", "MenuBarHint could not find MenuBarExtra",
                                   SourceLocation{kReportFile, method, __LINE__});
        }
        return false;
    }

    // Screen coordinates grow upwards: the window's top edge is the item's top edge.
    const double top = itemFrame->maxY();
    const auto size = window.contentViewController()->hostingView().fittingSize();
    // The line hangs kLineInset points in from the bubble's leading edge:
    // put it under the middle of the item.
    double x = itemFrame->minX() + itemFrame->width * 0.5 - MenuBarHintView::kLineInset;
    // The margin is kept on the item's own screen, wherever the key window is.
    auto screen = appkit::Screen::holding(*itemFrame);
    if (!screen) screen = appkit::Screen::main();
    if (screen) {
        const double overflow = x + size.width + kScreenEdgeMargin - screen->frame.maxX();
        if (overflow > 0) {
            x -= overflow;
            hint.lineOffsetX = hint.lineOffsetX.get() + overflow;
        }
    }
    window.setFrame({x, top - size.height, size.width, size.height});
    return true;
}

runtime::Task<void> MenuBarHintController::closeAfterDelay(double seconds) {
    try {
        co_await runtime::sleep(std::chrono::duration_cast<runtime::Duration>(std::chrono::duration<double>(seconds)));
    } catch (const runtime::CancellationError&) {
    }
    if (runtime::isCancelled()) co_return;
    if (window.isVisible()) window.orderOut();
    // Nothing is pending any more; the task that ran this is done.
    if (closeTask) {
        closeTask->cancel();
        closeTask.reset();
    }
}

void MenuBarHintController::hideHint() {
    if (!window.isVisible()) return;
    window.orderOut();
    if (closeTask) closeTask->cancel();
}

}  // namespace Scribora
