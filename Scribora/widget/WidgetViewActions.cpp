/*
 * Carries out the clicks on the floating widget and reports them to the tracker. The single-click
 * actions first give up if the widget is being dragged, and work that must wait is started as a
 * task on the main executor, so the action itself returns at once. Fix-all goes further: it
 * remembers the field that was focused at the double click and, after a confirmation, compares it
 * with the current focus before any fix is applied.
 */
#include "Scribora/widget/WidgetView.hpp"

#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "accessibility-extensions/AttributeRead.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/CorrectionHelper.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/selection-tools/CoreToolsController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/web-editor/EditorAssistantController.hpp"
#include "platform/appkit/Alert.hpp"
#include "platform/runtime/Executor.hpp"
#include "platform/runtime/Sleep.hpp"
#include "platform/runtime/Task.hpp"

#include <algorithm>
#include <chrono>

namespace Scribora {
namespace {

namespace runtime = platform::runtime;
using platform::appkit::Alert;
using platform::appkit::ModalResponse;

// Supplies the floating widget's context, so that callers give just the event, its origin, the
// application and any properties.
void track(TrackerEvent event, TrackerEventType type, const std::optional<std::string>& appID,
           std::optional<Tracker::Properties> properties = std::nullopt) {
    Tracker::shared().trackEvent(event, TrackerEventContext::floating_widget, false, type, appID, std::nullopt,
                                 std::move(properties));
}

// The task's handle is dropped, so no caller can wait for the body or learn its result. The body
// may run after the caller has returned and should capture copies, not references to locals.
void onMain(std::function<runtime::Task<void>()> body) { (void)runtime::spawn(runtime::Executor::main(), std::move(body)); }

// The field a fix-all was asked for: the fixes go nowhere else.
struct FixAllTarget {
    // These are copies of the focus record, so later focus changes do not alter the target.
    std::string bundleID;
    std::optional<std::string> elementID;
    std::optional<platform::accessibility::AXUIElement> element;

    // Gives no target when nothing is focused; after a confirmation, fixAll treats that like a
    // focus that moved away.
    static std::optional<FixAllTarget> of(const std::optional<AXMonitor::Focus>& focus) {
        if (!focus) return std::nullopt;
        return FixAllTarget{focus->app.appInfo.bundleID, focus->id, focus->element};
    }
    // The application must match first, then the identifier if the target has one. With an
    // identifier, a focus record holding a different element object still matches.
    bool isFocused(const std::optional<AXMonitor::Focus>& focus) const {
        if (!focus || focus->app.appInfo.bundleID != bundleID) return false;
        // Without an identifier the element itself must be the same.
        return elementID ? focus->id == elementID : focus->element == element;
    }
    // Whether its application still has the field focused, as the application
    // says: the monitor's record may not have caught up with a move yet. A
    // record without an element has only the monitor's word.
    bool holdsItsApplicationsFocus() const {
        if (!element) return true;
        // Asks the application itself, found by the element's process ID. The recorded element is
        // set at this point, so an empty answer compares as unequal and counts as a moved focus.
        const auto application = platform::accessibility::AXUIElement::application(element->link().pid);
        return AccessibilityExtensions::getAttribute<platform::accessibility::AXUIElement>(
                   application, "AXFocusedUIElement") == element;
    }
};

// After the confirmation: the field's application gets the focus back (the
// alert took it), and a second later the fixes go in if the field still has it.
void applyConfirmedFixes(FixAllTarget target, AXMonitor::RunningApplicationPtr runningApp,
                         platform::foundation::Logger logger) {
    onMain([target, runningApp, logger]() -> runtime::Task<void> {
        // With no running application there is nothing to activate, but the wait and the check
        // still follow.
        if (runningApp) runningApp->activate();
        try {
            // A cancelled sleep only shortens the wait; the focus check below still decides
            // whether the fixes go in.
            co_await runtime::sleep(std::chrono::seconds(1));
        } catch (const runtime::CancellationError&) {
        }
        // The focus is read afresh here, because the user may have gone to another field during
        // the second.
        if (!target.isFocused(AXMonitor::shared().focus.get())) {
            logger.error("🛸 %{public}s > the focus moved away during the wait, no fixes applied", "fixAll()");
            co_return;
        }
        // The call is not told which field is meant, so nothing that waits may come between the
        // check above and this line.
        auto applying = CorrectionHelper::shared().applyAllFixes(std::nullopt);
        co_await applying;
    });
}

}  // namespace

// Reads the focus at the moment of the call and returns a copy; an empty result means nothing is
// focused.
std::optional<std::string> WidgetView::focusedAppBundleID() const {
    const auto& focus = AXMonitor::shared().focus.get();
    if (!focus) return std::nullopt;
    return focus->app.appInfo.bundleID;
}

std::size_t WidgetView::fixAllLimit(const std::optional<std::string>& bundleID) {
    static const char* const applicationsWithSlowEditing[] = {"com.apple.iWork.Pages", "com.apple.Pages",
                                                             "com.microsoft.Word", "com.tinyspeck.slackmacgap"};
    // The identifiers must match exactly; any other application, or none, gets 200. As fixAll
    // refuses at the limit itself, 49 proposals in Word still lead to the question and 50 are
    // refused.
    if (bundleID && std::ranges::find(applicationsWithSlowEditing, *bundleID) != std::end(applicationsWithSlowEditing))
        return 50;
    return 200;
}

void WidgetView::openSettings() const {
    // Checked before tracking, so a click during a drag leaves no event either.
    if (widgetState.isDraggingWidgetWindow.get()) return;
    track(TrackerEvent::opened_settings, TrackerEventType::user, focusedAppBundleID());
    onMain([]() -> runtime::Task<void> {
        auto showing = SettingsController::shared().showSettings(SettingsTab::general);
        co_await showing;
    });
}

void WidgetView::disableForFocusedApp() const {
    if (widgetState.isDraggingWidgetWindow.get()) return;
    // Tracked before the check for an application, so a click with nothing focused is still
    // recorded, without an application ID.
    track(TrackerEvent::disabled_app, TrackerEventType::user, focusedAppBundleID());
    const auto bundleID = focusedAppBundleID();
    if (!bundleID) {
        log.error("Disable > no active app");
        return;
    }
    auto& settings = SettingsStore::shared();
    // Two records have to agree: the application is marked as blocked and also taken out of the
    // enabled list.
    settings.setAppBlocked(*bundleID, true);
    // This is a local copy; erasing from it has no effect on the settings until it is set again
    // below.
    auto enabled = settings.enabledAppInfos();
    std::erase_if(enabled, [&](const AppInfo& app) { return app.bundleID == *bundleID; });
    settings.setEnabledAppInfos(enabled);
    // Started after both settings are written, so the refresh works with the new values.
    onMain([]() -> runtime::Task<void> {
        auto refreshing = AXMonitor::shared().forceUpdateActiveApp();
        co_await refreshing;
    });
}

void WidgetView::openToolbox() const {
    if (widgetState.isDraggingWidgetWindow.get()) return;
    track(TrackerEvent::widget_interaction, TrackerEventType::user, focusedAppBundleID(),
          Tracker::Properties{{"action", "open-toolbox"}, {"actionSource", "clicked-toolbox-icon"}});
    // The menu opens in a task of its own, after the event has been tracked.
    onMain([]() -> runtime::Task<void> {
        auto showing = CoreToolsController::shared().showCoreToolsMenu(std::nullopt);
        co_await showing;
    });
}

void WidgetView::openSmartReply() const {
    if (widgetState.isDraggingWidgetWindow.get()) return;
    // Carries the same submission ID as the event for showing the button, as long as the
    // controller's ID has not changed, so the two can be matched.
    track(TrackerEvent::widget_interaction, TrackerEventType::user, focusedAppBundleID(),
          Tracker::Properties{{"action", "opened-smart-reply"},
                              {"actionSource", "clicked-smart-reply"},
                              {"submissionId", mailSmartReplyController.submissionID.uuidString()}});
    UserSelectionHelper::shared().triggerMailSmartReply();
}

// Called when the button appears, not on a click: hence the system event type and no check for a
// drag.
void WidgetView::trackSmartReplyShown() const {
    track(TrackerEvent::widget_interaction, TrackerEventType::system, focusedAppBundleID(),
          Tracker::Properties{{"action", "shown-smart-reply"},
                              {"actionSource", "opened-mail"},
                              {"submissionId", mailSmartReplyController.submissionID.uuidString()}});
}

void WidgetView::toggleEditorAssistant() const {
    if (widgetState.isDraggingWidgetWindow.get()) return;
    // Read at the click, because opening the assistant can move the focus before the event is
    // tracked.
    const auto appID = focusedAppBundleID();
    onMain([appID]() -> runtime::Task<void> {
        if (Checker::shared().status.get().is(CheckerStatus::Case::error)) {
            // The popover explains the checker's error; no event for this click.
            MenuBarExtraController::shared().showPopover();
            co_return;
        }
        // With these two server types the click does nothing and is not tracked.
        const std::string serverType = SettingsStore::shared().serverType();
        if (serverType == "local" || serverType == "other") co_return;
        auto& assistant = EditorAssistantController::shared();
        // Must be read before the window is closed or opened: the choice of action and the event's
        // "closed" or "opened" both depend on the earlier state.
        const bool wasVisible = assistant.floatingWindow().isVisible();
        if (wasVisible) {
            assistant.floatingWindow().close();
        } else {
            // Awaited, so that the event follows the opening.
            auto opening = assistant.open(EditorAssistantController::OpenSource::widget);
            co_await opening;
        }
        track(TrackerEvent::card_interaction, TrackerEventType::user, appID,
              Tracker::Properties{{"action", wasVisible ? "closed" : "opened"}, {"actionSource", "clicked-widget"}});
    });
}

void WidgetView::fixAll() const {
    // The field of the double click, copied: the published focus moves on.
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared().focus.get();
    const auto target = FixAllTarget::of(focus);
    const auto appID = focusedAppBundleID();
    // Counted once, so the limit and the number in the question agree. With no proposals, all that
    // remains is the event at the end.
    const std::size_t count = Checker::shared().correctionProposals.get().size();
    auto& defaults = SettingsStore::shared();
    if (count > 0) {
        // Tested before the stored choice to skip the confirmation, so that choice cannot lift the
        // limit.
        if (count >= fixAllLimit(appID)) {
            Alert alert;
            alert.messageText = Strings::FixAllTooManyMistakesAlertTitle();
            alert.addButton(Strings::FixAllTooManyMistakesAlertButton());
            (void)alert.runModal();
        } else if (defaults.defaults().boolean(SettingsKey::dontShowFixAllConfirmation).value_or(false)) {
            // No alert has taken the focus on this path, so the fixes start without reactivating
            // the application or waiting.
            onMain([]() -> runtime::Task<void> {
                auto applying = CorrectionHelper::shared().applyAllFixes(std::nullopt);
                co_await applying;
            });
        } else {
            Alert alert;
            alert.messageText = replacingPlaceholder(Strings::FixAllConfirmAlertTitle(), std::to_string(count));
            alert.showsSuppressionButton = true;
            // The apply button must be added first: the test for alertFirstButtonReturn below goes
            // by the order of the buttons.
            alert.addButton(Strings::FixAllConfirmAlertApplyButton());
            alert.addButton(Strings::GeneralCancel());
            const ModalResponse response = alert.runModal();
            // Stored whichever button was clicked, so it also takes effect together with Cancel.
            if (alert.isSuppressionChecked()) defaults.defaults().set(SettingsKey::dontShowFixAllConfirmation, true);
            if (response == ModalResponse::alertFirstButtonReturn) {
                // The focus is read again because it can change while the alert is open. The
                // missing target is ruled out first, then the monitor's record is compared, and
                // only if that matches is the application asked.
                if (!target || !target->isFocused(AXMonitor::shared().focus.get()) ||
                    !target->holdsItsApplicationsFocus()) {
                    log.error("🛸 %{public}s > the focus moved away while the alert was open, no fixes applied",
                              "fixAll()");
                } else {
                    // A target exists only if the copied focus did, so reading the focus here is
                    // valid.
                    applyConfirmedFixes(*target, focus->app.runningApp, log);
                }
            }
        }
    }
    // Reached on every path, including a refusal and a cancel, so the event records the request
    // and not its outcome. Confirmed fixes are still waiting at this point.
    track(TrackerEvent::widget_interaction, TrackerEventType::user, appID,
          Tracker::Properties{{"action", "fix-all"}, {"actionSource", "clicked-fix-all"}});
}

}  // namespace Scribora
