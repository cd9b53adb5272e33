/*
 * Turns clicks, keys, scrolls and drags into work for the checker and the proposal card. Most
 * callbacks read the current focus from the accessibility monitor, ask the checker's gate, and
 * then recalculate proposal positions, recheck the text or have the focus read again. Work that
 * awaits the checker runs in main-executor tasks held in tasks_. Two subscriptions made in the
 * constructor close the active card when the application changes or the accessibility permission
 * is lost.
 */
#include "Scribora/focus-tracking/UserEventHandler.hpp"

#include "ContentParser/ContentParser.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/CheckerTasks.hpp"
#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Workspace.hpp"

#include <algorithm>

namespace Scribora {

namespace ax = AccessibilityExtensions;
using platform::appkit::WeakRef;
using platform::reactive::Unit;
using platform::runtime::Task;

namespace {

// Asks the settings store on each call and keeps no copy here. This covers the user's own list;
// the fixed exclusions are added by isBlockedOrExcluded.
bool isBlocked(const std::string& bundleID) {
    const auto blocked = SettingsStore::shared().blockedAppInfos();
    return std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; });
}

bool isBlockedOrExcluded(const std::string& bundleID) {
    return AppInfo::excludedBundleIDs().count(bundleID) || isBlocked(bundleID);
}

}  // namespace

UserEventHandler& UserEventHandler::shared() {
    // Allocated once and never deleted, so its destructor does not run at exit, when other statics
    // it uses might already be gone.
    static auto* instance = new UserEventHandler(AXMonitor::shared());
    return *instance;
}

UserEventHandler::UserEventHandler(AXMonitor& accessibility)
    : log_(appLogger("UserEventHandler")), accessibility_(accessibility) {
    // Both sinks hold the handler weakly and test it for each value, so a value that arrives after
    // the handler has gone is dropped.
    WeakRef<UserEventHandler> self(this);
    accessibility_.focus.publisher()
        .map([](const std::optional<AXMonitor::Focus>& focus) {
            // Reducing the focus to its application before removeDuplicates matters: a move
            // between two fields of an equal application is filtered out and leaves the card open.
            // Losing the focus yields an empty value, which counts as a change.
            return focus ? std::optional(focus->app) : std::nullopt;
        })
        .removeDuplicates()
        .receiveOnMain()
        .sink([self](const std::optional<AXMonitor::ActiveApp>& app) {
            if (auto* handler = self.get()) handler->applicationChanged(app);
        })
        .store(subscriptions_);
    accessibility_.axPermissions.publisher()
        .receiveOnMain()
        .sink([self](const bool& trusted) {
            // Only the loss of the permission closes the card; a grant needs no action here.
            if (trusted || !self) return;
            self->closeActiveCard();
        })
        .store(subscriptions_);
}

UserEventHandler::~UserEventHandler() = default;

// The hint needs an application that is blocked by the user but not excluded, and checking that is
// not paused. The card closes whatever that test says, also when no application is left.
void UserEventHandler::applicationChanged(const std::optional<AXMonitor::ActiveApp>& app) {
    // An application the user turned checking off for may get the menu
    // bar's hint that it can be turned on there.
    if (app && app->appInfo.bundleID != mainBundleIdentifier() && app->appInfo.bundleID != BundleIDs::systemSettings &&
        !AppInfo::excludedBundleIDs().count(app->appInfo.bundleID) &&
        !Checker::shared().checkingPauseState->isPaused() && isBlocked(app->appInfo.bundleID)) {
        MenuBarHintController::shared().showHintIfNeeded(app->appInfo.bundleID);
    }
    closeActiveCard();
}

void UserEventHandler::closeActiveCard() {
    // Without an active card there is nothing to close, and the card panel is
    // not made for it.
    if (ProposalCardState::shared().activeProposal->isNone()) return;
    ProposalCardController::shared().closeCard(false);
}

// The checker's gate (the focus, the permission, the blocked list and the
// pause) for the focus this handler follows, so that its decisions never mix
// its monitor's focus with another monitor's.
bool UserEventHandler::checkerCanCheck() const { return Checker::shared().isCheckingEnabled(accessibility_.focus.get()); }

// Each call spawns its own task, and nothing here merges it with one still running. The bundle may
// be empty, as onElementBoundsChanged passes it when there is no focus.
void UserEventHandler::recalculateProposalPositions(std::optional<std::string> bundleID) {
    tasks_.add(platform::runtime::spawn(platform::runtime::Executor::main(), [bundleID]() -> platform::runtime::Task<void> {
        auto recalculating = CheckerTasks::shared().recalculateProposalPositions(bundleID);
        co_await recalculating;
    }));
}

void UserEventHandler::recheck(std::string bundleID) {
    tasks_.add(platform::runtime::spawn(platform::runtime::Executor::main(), [bundleID]() -> platform::runtime::Task<void> {
        auto checking = CheckerTasks::shared().checkText(bundleID, true);
        co_await checking;
    }));
}

// Looks at the focus alone. Whether checking is allowed at all is a separate question for
// checkerCanCheck, and onClick needs a yes from both.
bool UserEventHandler::focusCanCheck(const std::optional<AXMonitor::Focus>& focus) {
    return focus && focus->supportsChecking && !focus->hasActivePlugin;
}

// Finds a move between table cells by comparing the stored focus id with the ancestors hash of the
// element the system reports now. It answers false unless the stored element's parent is a cell,
// so ordinary note text never counts as moved. With no system focus the current hash is empty,
// which differs from an id that holds a string.
bool UserEventHandler::notesFocusMoved(const AXMonitor::Focus& focus) const {
    if (!focus.element) return false;
    const auto parent = ax::parent(*focus.element);
    if (!parent || !ax::hasRole(*parent, AccessibilityExtensions::AXRoles::cell)) return false;
    const auto focused = ax::systemFocusedElement();
    const std::optional<std::string> current = focused ? std::optional(ax::ancestorsHash(*focused)) : std::nullopt;
    return focus.id != current;
}

void UserEventHandler::forceUpdateActiveApp() { tasks_.add(accessibility_.forceUpdateActiveApp()); }

void UserEventHandler::onClick(const Event& event, const std::optional<Screen>& screen) {
    constexpr const char* method = "onClick(event:screen:)";
    const auto front = platform::appkit::Workspace::shared().frontmostApplication();
    // Clicks while this application is frontmost end here, before anything is sent, so they
    // neither reach onClickEvent nor start a recalculation.
    if (front && front->bundleIdentifier() == mainBundleIdentifier()) return;
    if (!screen) {
        log_.error("🔔 %s > no screen (something is very wrong!)", method);
        return;
    }
    // A subscriber to onClickEvent may destroy the handler during the send, so members are used
    // again only after this reference has been tested.
    WeakRef<UserEventHandler> self(this);
    onClickEvent.send({event, screen});
    if (!self) return;
    // The focus is read here for the blocked test and again after the gate has run. Both readings
    // must exist, and the later one names the application whose positions are recalculated.
    const auto before = accessibility_.focus.get();
    if (before && isBlockedOrExcluded(before->app.appInfo.bundleID)) return;
    // Tested ahead of the gate: when the system reports no focused element, the stored focus may
    // be out of date, so the active application is updated instead of judging the click by it.
    if (!ax::systemFocusedElement()) {
        log_.info("🔔 %s > lost focus > force updating app", method);
        forceUpdateActiveApp();
        return;
    }
    const bool checkerCan = checkerCanCheck();
    const auto now = accessibility_.focus.get();
    const bool focusCan = focusCanCheck(now);
    if (!before || !checkerCan || !now || !focusCan) {
        log_.info(
            "🔔 %s > no valid focus\n    active app: %{public}s\n    checker can check: %{bool}d\n    focus can check: "
            "%{bool}d",
            method, before ? before->app.appInfo.bundleID : std::string("nil"), checkerCan, focusCan);
        return;
    }
    const std::string& bundle = now->app.appInfo.bundleID;
    // A move to another cell is reported as a focus change and ends the click here, without
    // recalculating positions for the focus that was just left.
    if (bundle == BundleIDs::notes && notesFocusMoved(*now)) {
        accessibility_.triggerFocusChangeNotification();
        return;
    }
    if (!BundleIDs::isPages(bundle)) recalculateProposalPositions(bundle);
}

void UserEventHandler::onMouseMove(const Event& event, const std::optional<Screen>& screen) {
    if (!screen) {
        log_.error("🔔 %s > no screen (something is very wrong!)", "onMouseMove(event:screen:)");
        return;
    }
    onMouseMoveEvent.send({event, screen});
}

void UserEventHandler::onMouseDragged(const Event&, const std::optional<Screen>&) {
    // The monitor calls this once a burst of drags has gone quiet, which is why it is passed on as
    // the end of the drag. The event and its screen are not used.
    const auto& focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    log_.debug("%s", "onMouseDragged(event:screen:)");
    accessibility_.handleDragEnd();
}

void UserEventHandler::onKeyboardCommand() {
    const auto focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    // Copied, because the forced update below may replace the focus while the WhatsApp test still
    // needs the bundle.
    const std::string bundle = focus->app.appInfo.bundleID;
    // A shortcut may have moved the focus without a notice.
    if (!ContentParser::ContentParser::supportsChecking(ax::systemFocusedElement(), bundle)) {
        log_.info("🔔 %s > lost focus > force updating app", "onKeyboardCommand()");
        forceUpdateActiveApp();
    }
    // Pasting or undoing in WhatsApp changes the text without a notice.
    if (bundle == BundleIDs::whatsApp) accessibility_.textChanged.send(Unit{});
}

// The caret can cross into another table cell of a note, so the same comparison as for a click
// comes before the recalculation.
void UserEventHandler::onArrowKey() {
    const auto focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    if (focus->app.appInfo.bundleID == BundleIDs::notes && notesFocusMoved(*focus)) {
        accessibility_.triggerFocusChangeNotification();
        return;
    }
    recalculateProposalPositions(focus->app.appInfo.bundleID);
}

void UserEventHandler::onScrollStart() {
    // The flag is set before the card closes, so code that runs during the closing already sees
    // the scroll. onWindowDragStart keeps the same order.
    isScrolling = true;
    ProposalCardController::shared().closeCard(false);
}

void UserEventHandler::onScrollEnd() {
    // Cleared ahead of the tests, so readers of the flag see the scroll end even when there is no
    // focus or the gate refuses. The positions are recalculated after that, with the flag already
    // false.
    isScrolling = false;
    if (accessibility_.focus.get() && checkerCanCheck()) {
        recalculateProposalPositions(accessibility_.focus.get()->app.appInfo.bundleID);
    }
}

void UserEventHandler::onWindowDragStart() {
    isDraggingWindow = true;
    ProposalCardController::shared().closeCard(false);
}

void UserEventHandler::onWindowDragEnd() {
    // As with scrolling, the flag falls first and regardless of the gate; only the recalculation
    // depends on it.
    isDraggingWindow = false;
    if (accessibility_.focus.get() && checkerCanCheck()) {
        recalculateProposalPositions(accessibility_.focus.get()->app.appInfo.bundleID);
    }
}

// Runs without asking the gate, and without a focus passes an empty bundle on to the
// recalculation.
void UserEventHandler::onElementBoundsChanged() {
    const auto& focus = accessibility_.focus.get();
    recalculateProposalPositions(focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt);
}

void UserEventHandler::handleClickSideEffects(const AXMonitor::ActiveApp& app) {
    constexpr const char* method = "handleClickSideEffects(app:)";
    // Comes first, so the focus read below is the one that holds after the click has been handled.
    accessibility_.handleClick();
    Checker& checker = Checker::shared();
    const auto focus = accessibility_.focus.get();
    // A tree that was never parsed counts as empty, just like one without content.
    const bool treeIsEmpty = !checker.parsedTree || !checker.parsedTree->isNotEmpty();
    // Rechecks when there are no results, the status still says blocked, and both the focus and
    // the gate now allow checking. The return below keeps the Slack comparison from starting a
    // second recheck for the same click.
    if (treeIsEmpty && focusCanCheck(focus) && checker.status->is(Checker::Status::Case::blocked) && checkerCanCheck()) {
        log_.info("🔔 %s > rechecking on click because no results", method);
        recheck(app.appInfo.bundleID);
        return;
    }
    // Slack changes its text on some clicks without a notice.
    if (app.appInfo.bundleID == BundleIDs::slack && focus && focus->element) {
        const std::u16string before = checker.parsedTree ? checker.parsedTree->parsedText() : std::u16string();
        // Parses the element afresh and compares it with the text of the last tree. If that tree
        // held "Hello" and the field is now empty, a recheck starts; equal texts start none.
        // Without a tree the old text counts as empty.
        const auto reparsed = checker.slackParser().parseTree(*focus->element, BundleIDs::slack, {});
        if (reparsed.parsedText() != before) {
            log_.info("%s > rechecking after click and text change for Slack", method);
            recheck(app.appInfo.bundleID);
        }
    }
}

}  // namespace Scribora
