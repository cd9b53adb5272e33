#include "Scribora/focus-tracking/UserEventHandler.hpp"

#include "ContentParser/ContentParser.hpp"
#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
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

bool isBlocked(const std::string& bundleID) {
    const auto blocked = SettingsStore::shared().blockedAppInfos();
    return std::any_of(blocked.begin(), blocked.end(), [&](const AppInfo& app) { return app.bundleID == bundleID; });
}

bool isBlockedOrExcluded(const std::string& bundleID) {
    return AppInfo::excludedBundleIDs().count(bundleID) || isBlocked(bundleID);
}

}  // namespace

UserEventHandler& UserEventHandler::shared() {
    static auto* instance = new UserEventHandler(AXMonitor::shared());
    return *instance;
}

UserEventHandler::UserEventHandler(AXMonitor& accessibility)
    : log_(appLogger("UserEventHandler")), accessibility_(accessibility) {
    WeakRef<UserEventHandler> self(this);
    accessibility_.focus.publisher()
        .map([](const std::optional<AXMonitor::Focus>& focus) {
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
            if (trusted || !self) return;
            ProposalCardController::shared().closeCard(false);
        })
        .store(subscriptions_);
}

UserEventHandler::~UserEventHandler() = default;

void UserEventHandler::applicationChanged(const std::optional<AXMonitor::ActiveApp>& app) {
    if (app && app->appInfo.bundleID != mainBundleIdentifier() && app->appInfo.bundleID != BundleIDs::systemSettings &&
        !AppInfo::excludedBundleIDs().count(app->appInfo.bundleID)) {
        // Menu-bar hint: when checking is not paused and the application is
        // blocked, showHintIfNeeded(bundleID) joins here with the menu bar.
    }
    ProposalCardController::shared().closeCard(false);
}

// The checker joins with the checking pipeline (isCheckingEnabledForFocusedApp);
// until then nothing in focus can be checked.
bool UserEventHandler::checkerCanCheck() const { return false; }

bool UserEventHandler::focusCanCheck(const std::optional<AXMonitor::Focus>& focus) {
    return focus && focus->supportsChecking && !focus->hasActivePlugin;
}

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
    if (front && front->bundleIdentifier() == mainBundleIdentifier()) return;
    if (!screen) {
        log_.error("🔔 %s > no screen (something is very wrong!)", method);
        return;
    }
    WeakRef<UserEventHandler> self(this);
    onClickEvent.send({event, screen});
    if (!self) return;
    const auto before = accessibility_.focus.get();
    if (before && isBlockedOrExcluded(before->app.appInfo.bundleID)) return;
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
    if (bundle == BundleIDs::notes && notesFocusMoved(*now)) {
        accessibility_.triggerFocusChangeNotification();
        return;
    }
    if (!BundleIDs::isPages(bundle)) {
        // Checker tasks: recalculateProposalPositions(activeAppID: bundle) joins here.
    }
}

void UserEventHandler::onMouseMove(const Event& event, const std::optional<Screen>& screen) {
    if (!screen) {
        log_.error("🔔 %s > no screen (something is very wrong!)", "onMouseMove(event:screen:)");
        return;
    }
    onMouseMoveEvent.send({event, screen});
}

void UserEventHandler::onMouseDragged(const Event&, const std::optional<Screen>&) {
    const auto& focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    log_.debug("%s", "onMouseDragged(event:screen:)");
    accessibility_.handleDragEnd();
}

void UserEventHandler::onKeyboardCommand() {
    const auto focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    const std::string bundle = focus->app.appInfo.bundleID;
    // A shortcut may have moved the focus without a notice.
    if (!ContentParser::ContentParser::supportsChecking(ax::systemFocusedElement(), bundle)) {
        log_.info("🔔 %s > lost focus > force updating app", "onKeyboardCommand()");
        forceUpdateActiveApp();
    }
    // Pasting or undoing in WhatsApp changes the text without a notice.
    if (bundle == BundleIDs::whatsApp) accessibility_.textChanged.send(Unit{});
}

void UserEventHandler::onArrowKey() {
    const auto focus = accessibility_.focus.get();
    if (!focus || !checkerCanCheck()) return;
    if (focus->app.appInfo.bundleID == BundleIDs::notes && notesFocusMoved(*focus)) {
        accessibility_.triggerFocusChangeNotification();
        return;
    }
    // Checker tasks: recalculateProposalPositions(activeAppID:) joins here.
}

void UserEventHandler::onScrollStart() {
    isScrolling = true;
    ProposalCardController::shared().closeCard(false);
}

void UserEventHandler::onScrollEnd() {
    isScrolling = false;
    if (accessibility_.focus.get() && checkerCanCheck()) {
        // Checker tasks: recalculateProposalPositions(activeAppID:) joins here.
    }
}

void UserEventHandler::onWindowDragStart() {
    isDraggingWindow = true;
    ProposalCardController::shared().closeCard(false);
}

void UserEventHandler::onWindowDragEnd() {
    isDraggingWindow = false;
    if (accessibility_.focus.get() && checkerCanCheck()) {
        // Checker tasks: recalculateProposalPositions(activeAppID:) joins here.
    }
}

void UserEventHandler::onElementBoundsChanged() {
    // Checker tasks: recalculateProposalPositions(activeAppID:) with the
    // focused application joins here.
}

void UserEventHandler::handleClickSideEffects(const AXMonitor::ActiveApp&) {
    accessibility_.handleClick();
    // Checker: the recheck of an empty, blocked tree and the Slack re-parse
    // after a click join here with the checking pipeline (they need its parsed
    // tree, status and Slack parser).
}

}  // namespace Scribora
