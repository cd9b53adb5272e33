/*
 * Decides when the floating widget is visible, where it sits and whether paraphrasing is offered.
 * `setupSubscriptions()` connects the sources to three kinds of work: visibility triggers lead to
 * showing or hiding the window, position triggers measure the focused editor, and the checker's
 * results update the widget state. The measured frame passes through the snapping controller into
 * the shared geometry, whose changes come back here and move the window. The controller, the
 * snapping and the window work on the same state and geometry objects, so a value written by one
 * is seen by the others.
 */
#include "Scribora/widget/WidgetController.hpp"

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/ScreenGeometry.hpp"
#include "Scribora/focus-tracking/SentenceRangeSelection.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/focus-tracking/UserSelectionHelper.hpp"
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "Scribora/widget/WidgetEditorScreen.hpp"
#include "Scribora/widget/WidgetGeometryState.hpp"
#include "Scribora/widget/WidgetSnappingController.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/reactive/Combine.hpp"

#include <algorithm>
#include <tuple>

namespace Scribora {

using platform::appkit::WeakRef;
using platform::reactive::Publisher;
using platform::reactive::Unit;
using platform::runtime::Task;

namespace {

// A signal without a value from any publisher.
template <class T>
Publisher<Unit> signal(const Publisher<T>& source) {
    // Dropping the value gives publishers of different types one type, so they can be merged; the
    // receivers read the current values themselves.
    return source.map([](const T&) { return Unit{}; });
}

// How far from the selection a sentence may start or end and still be offered.
constexpr std::int64_t kParaphrasingDistance = 4;

bool isBlocked(const std::string& bundleID) {
    // The list is fetched on each call, so a changed setting counts from the next evaluation on.
    const auto blocked = SettingsStore::shared().blockedAppInfos();
    return std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; });
}

}  // namespace

WidgetController& WidgetController::shared() {
    // Created on first use and never destroyed, so nothing at program exit can find the controller
    // already gone.
    static auto* instance = new WidgetController(
        Sources{AXMonitor::shared(), UserEventHandler::shared(), Checker::shared(), MailSmartReplyController::shared(),
                UserSelectionHelper::shared()},
        WidgetState::shared(), WidgetGeometryState::shared(), WidgetSnappingController::shared());
    return *instance;
}

// Only stores the references and builds the window. Nothing reacts to the sources until
// `setupSubscriptions()` is called.
WidgetController::WidgetController(Sources sources, WidgetState& state, WidgetGeometryState& geometry,
                                   WidgetSnappingController& snapping)
    : log_(appLogger("WidgetController")), sources_(sources), widgetState_(state), widgetGeometry_(geometry),
      widgetSnapping_(snapping), widgetWindow_(state, geometry, snapping) {}

WidgetController::~WidgetController() = default;

void WidgetController::setupSubscriptions() {
    // The handlers hold the controller weakly and look it up on each call, since a value queued
    // for the main loop can arrive after the controller has gone.
    WeakRef<WidgetController> self(this);
    auto& accessibility = sources_.accessibility;
    auto& userEvents = sources_.userEvents;
    auto& checker = sources_.checker;

    // Every trigger re-evaluates from the current values at the next pass.
    platform::reactive::merge(signal(accessibility.focus.publisher()), signal(accessibility.isIgnoredAppFocused.publisher()),
                              signal(accessibility.axPermissions.publisher()),
                              signal(userEvents.isDraggingWindow.publisher()),
                              signal(SettingsStore::shared().publisher(StoreProperties::showFloatingWidget)),
                              signal(checker.checkingPauseState.publisher()))
        .receiveOnMain()
        .map([self](Unit) {
            // Runs a pass after the trigger, which matters because `isWidgetVisible()` reads
            // stored values and a publisher can announce a value before storing it. A controller
            // that is gone counts as not visible, and the sink then does nothing.
            auto* controller = self.get();
            return controller && controller->isWidgetVisible();
        })
        .removeDuplicates()
        .sink([self](bool visible) {
            auto* controller = self.get();
            if (!controller) return;
            // Reached only when the answer changes, so moving between two supported fields does
            // not order the window front again.
            if (visible)
                controller->showWidget();
            else
                controller->hideWidget();
        })
        .store(observerStorage_);

    platform::reactive::merge(signal(accessibility.focus.publisher()), signal(userEvents.isDraggingWindow.publisher()),
                              signal(userEvents.isScrolling.publisher()), accessibility.windowMoved.publisher(),
                              accessibility.editorSizeChanged.publisher(),
                              signal(sources_.mailSmartReply.featureAvailability.publisher()))
        .receiveOnMain()
        .map([self](Unit) {
            auto* controller = self.get();
            // Unlike visibility, equal answers are not dropped here: while a window moves the
            // answer is true each time, and each one has to measure the editor again.
            return controller && controller->shouldUpdateWidgetPosition();
        })
        .filter([](bool update) { return update; })
        .sink([self](bool) {
            auto* controller = self.get();
            if (!controller) return;
            const auto& focus = controller->sources_.accessibility.focus.get();
            if (focus) controller->updateWidgetPosition(*focus, controller->widgetGeometry_.editorFrame);
        })
        .store(observerStorage_);

    widgetGeometry_.widgetFrame.sink([self](const Rect& frame) {
        // Runs whenever the window's frame changes, so the snap target follows the widget while it
        // is being moved.
        if (auto* controller = self.get()) controller->widgetSnapping_.updateSnapTarget(frame);
    }).store(observerStorage_);

    widgetGeometry_.widgetSnapFrame.sink([self](const Rect& frame) {
        auto* controller = self.get();
        // An empty rectangle means that no move is wanted. It also ends the second call, which the
        // reset at the end of this handler causes.
        if (!controller || frame == Rect{}) return;
        controller->widgetWindow_.setFrame(frame, true, controller->widgetState_.animateSnapping);
        // Makes the request a one-time one: with the frame emptied, the same target can be set
        // again later and still count as a change. It comes after the last use of `frame`, which
        // is only a reference.
        controller->widgetGeometry_.widgetSnapFrame = Rect{};
    }).store(observerStorage_);

    widgetGeometry_.editorFrame.sink([self](const Rect& frame) {
        // A new editor frame places the widget again at its remembered snap position relative to
        // that editor.
        if (auto* controller = self.get()) controller->widgetSnapping_.restoreSnapPosition(frame);
    }).store(observerStorage_);

    // Written only when it is on, so a setup that finds it off notifies nobody.
    if (widgetState_.showDebugBounds) widgetState_.showDebugBounds = false;

    accessibility.focus.publisher()
        .removeDuplicates()
        .sink([self](const std::optional<AXMonitor::Focus>& focus) {
            // The task receives the weak reference and its own copy of the focus, so it depends on
            // neither the controller's lifetime nor the publisher's value. `tasks_` holds on to
            // the task.
            if (auto* controller = self.get()) controller->tasks_.add(focusDidChange(self, focus));
        })
        .store(observerStorage_);

    platform::reactive::combineLatest(checker.sentenceRanges.publisher(), checker.status.publisher(),
                                      checker.language.publisher())
        .sink([self](const auto& latest) {
            auto* controller = self.get();
            if (!controller) return;
            const auto& [sentenceRanges, status, language] = latest;
            // Passes on the announced values instead of reading them back from the checker, whose
            // stored ones may still be the old ones.
            const bool available = controller->paraphrasingAvailable(sentenceRanges, status, language);
            // This runs for each new status, even when the answer stays the same, so comparing
            // first spares the widget needless updates.
            if (controller->widgetState_.isParaphrasingAvailable.get() != available)
                controller->widgetState_.isParaphrasingAvailable = available;
        })
        .store(observerStorage_);
}

Task<void> WidgetController::focusDidChange(WeakRef<WidgetController> self, std::optional<AXMonitor::Focus> focus) {
    auto* controller = self.get();
    if (!controller) co_return;
    auto& state = controller->widgetState_;
    // Without a focus the ID is empty, which clears the app of the last field from the state.
    const std::string bundleID = focus ? focus->app.appInfo.bundleID : std::string();
    if (state.focusedAppBundleID.get() != bundleID) state.focusedAppBundleID = bundleID;
    // Losing the focus leaves the widget's position alone; only a focused field asks for the snap
    // position.
    if (focus) controller->widgetSnapping_.restoreSnapPosition(controller->widgetGeometry_.editorFrame);
    co_return;
}

// Each condition can hide the widget by itself, and all of them must agree to show it. The
// function changes nothing, so any trigger may call it at any time. A value that comes to matter
// here also needs a trigger in `setupSubscriptions()`, or the widget would react only at the next
// unrelated change.
bool WidgetController::isWidgetVisible() const {
    const bool isDraggingWindow = sources_.userEvents.isDraggingWindow;
    const bool showFloatingWidget = SettingsStore::shared().showFloatingWidget();
    const bool isPaused = sources_.checker.checkingPauseState->isPaused();
    const auto& focus = sources_.accessibility.focus.get();
    const bool isIgnoredAppFocused = sources_.accessibility.isIgnoredAppFocused;
    const bool axPermissions = sources_.accessibility.axPermissions;

    // Has to come first, as the lines below read the app from the focus.
    if (!focus) return false;
    const std::string& bundleID = focus->app.appInfo.bundleID;
    if (isBlocked(bundleID)) return false;
    // A second list, separate from the apps blocked in the settings: unblocking an app there does
    // not bring the widget to an app named here.
    if (AppInfo::excludedBundleIDs().count(bundleID)) return false;
    // A timed pause counts until the pause state itself ends, even past its date.
    if (isPaused) return false;
    return focus->supportsChecking && !focus->hasActivePlugin && axPermissions && showFloatingWidget &&
           !isIgnoredAppFocused && !isDraggingWindow;
}

// Asks for less than `isWidgetVisible()`: the position is kept up to date even while checking is
// paused or the widget is switched off, so the widget is in place when it returns. During a drag
// nothing is measured; the end of the drag is itself a trigger and catches up.
bool WidgetController::shouldUpdateWidgetPosition() const {
    const auto& focus = sources_.accessibility.focus.get();
    return focus && focus->supportsChecking && !focus->hasActivePlugin && !sources_.userEvents.isDraggingWindow;
}

void WidgetController::updateWidgetPosition(const AXMonitor::Focus& focus, Rect) {
    constexpr const char* method = "updateWidgetPosition(focus:editorFrame:)";
    // Each early exit from here on leaves the last known geometry as it was, so a failed
    // measurement does not move the widget.
    if (!focus.element) return;
    // The element to measure depends on the app and need not be the focused one.
    const auto editor = editorElement(focus.app.appInfo.bundleID, *focus.element);
    if (!editor) return;
    const auto frame = AccessibilityExtensions::frame(*editor);
    if (!frame) return;
    // Accessibility measures from the top left and the screens from the bottom left, so the frame
    // has to be flipped before it is compared with them.
    const Rect editorFrame = flipToScreenCoordinates(*frame);
    const auto screen = screenShowingEditor(editorFrame, platform::appkit::Screen::screens());
    if (!screen) {
        log_.error("🛸 %s > could not find screen for focus element", method);
        return;
    }
    // Stored before the snapping hears of the new editor frame, so whatever it reads of the screen
    // already belongs to that editor.
    if (widgetGeometry_.screenFrame.get() != screen->frame) widgetGeometry_.screenFrame = screen->frame;
    widgetSnapping_.updateEditorFrame(editorFrame);
}

void WidgetController::trackVisibility(const char* action) const {
    const auto& focus = sources_.accessibility.focus.get();
    // With no focus the event goes out without an app, as happens when the widget hides because
    // the focus was lost.
    Tracker::shared().trackEvent(TrackerEvent::widget_interaction, TrackerEventContext::floating_widget, false,
                                 TrackerEventType::system,
                                 focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt, std::nullopt,
                                 Tracker::Properties{{"action", action}});
}

void WidgetController::showWidget() {
    // Asked before the window comes to the front; afterwards it would be visible in any case and
    // the event would never be sent.
    if (!widgetWindow_.isVisible()) trackVisibility("shown-widget");
    widgetWindow_.orderFront();
}

void WidgetController::hideWidget() {
    // A window that was not visible is not reported, so a first answer of "hidden" sends no event.
    if (widgetWindow_.isVisible()) trackVisibility("hidden-widget");
    // Done whether or not the window was visible, so no snapping points stay on screen without the
    // widget.
    widgetSnapping_.hideSnappingPoints();
    widgetWindow_.orderOut();
}

bool WidgetController::paraphrasingAvailable(const std::vector<SentenceRangeRef>& sentenceRanges,
                                             const CheckerStatus& status,
                                             const std::optional<SupportedLanguageVariant>& language) const {
    if (sentenceRanges.empty() || !language) return false;
    // The status must be one at which the sentences are known. A running check, an error, or a
    // blocked or disabled app offers nothing, even if ranges from earlier are at hand.
    if (!status.is(CheckerStatus::Case::proposals) && !status.is(CheckerStatus::Case::sentenceSplittingDone) &&
        !status.is(CheckerStatus::Case::done))
        return false;
    // Worked out afresh on each call, but a moved selection does not trigger one: the answer is
    // renewed when ranges, status or language change.
    const auto selection = sources_.selection.calculateCurrentParsedSelection();
    if (!selection) return false;
    // The ranges handed in: while the checker announces new ranges its
    // stored ones are still the previous check's.
    return !sentenceRangesOverlapping(selection->range, sentenceRanges, kParaphrasingDistance).empty();
}

}  // namespace Scribora
