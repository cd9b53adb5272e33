// The accessibility monitor: start-up, the active application, the focus
// record, the observers and the trust watch.

#include "Scribora/focus-tracking/AXMonitor.hpp"

#include "ContentParser/ContentParser.hpp"
#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "Scribora/focus-tracking/TextFieldIdentity.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/tracking/Tracker.hpp"
#include "accessibility-extensions/AXErrorText.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/reactive/Combine.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iostream>

namespace Scribora {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using namespace std::chrono_literals;
using platform::accessibility::AXError;
using platform::accessibility::AXObserver;
using platform::accessibility::Value;
using platform::appkit::Workspace;
using platform::runtime::CancellationError;
using platform::runtime::Task;

namespace {

const std::array<std::string_view, 7> kManualAccessibilityApps = {
    BundleIDs::word,  BundleIDs::slack,  BundleIDs::teams, BundleIDs::teams2,
    BundleIDs::obsidian, BundleIDs::signal, BundleIDs::notion};
const std::array<std::string_view, 3> kEnhancedInterfaceApps = {BundleIDs::pages, BundleIDs::pagesLegacy,
                                                                BundleIDs::teams2};
const std::vector<std::string> kApplicationNotifications = {
    "AXMainWindowChanged", "AXWindowMoved",        "AXWindowResized", "AXFocusedWindowChanged",
    "AXWindowMiniaturized", "AXFocusedUIElementChanged", "AXResized"};
const std::vector<std::string> kElementNotifications = {"AXLayoutChanged", "AXValueChanged", "AXSelectedTextChanged"};

std::string nameOf(const AXMonitor::RunningApplicationPtr& application, std::string fallback) {
    return application->localizedName().value_or(std::move(fallback));
}

Task<void> restartUserEvents(platform::appkit::WeakRef<PermissionDelegate> delegate) {
    auto* live = delegate.get();
    if (!live) co_return;
    auto restart = live->restartUserEventMonitor();
    co_await restart;
}

}  // namespace

// ---- creation ------------------------------------------------------------------

AXMonitor& AXMonitor::shared() {
    static auto* instance = new AXMonitor(UserEventMonitor::shared());
    return *instance;
}

AXMonitor::AXMonitor(UserEventMonitor& userEvents) : log_(appLogger("AXMonitor")), userEvents_(userEvents) {
    userEvents_.setAccessibilityMonitor(this);
    tasks_.add(startUp(WeakSelf(this)));
    // Clicks and shortcuts may leave the focus on a window that is gone.
    WeakSelf self(this);
    platform::reactive::merge(userEvents_.commandShortcutEvents.publisher(),
                              userEvents_.clickEvents.publisher().map([](const ScreenEvent&) { return Unit{}; }))
        .receiveOnMain()
        .sink([self](const Unit&) {
            if (auto* monitor = self.get()) monitor->onUserEvent();
        })
        .store(cancellables_);
}

AXMonitor::~AXMonitor() {
    tasks_.cancelAll();
    if (updateActiveAppTask_) updateActiveAppTask_->cancel();
    stopMonitoringAXPermissions();
    elementBoundaryMonitor_.stop();
    dropObserver(axAppNotificationsObserver_);
    dropObserver(axFocusElementNotificationsObserver_);
}

Task<void> AXMonitor::startUp(WeakSelf self) {
    try {
        co_await platform::runtime::sleep(100ms);
    } catch (const CancellationError&) {
        co_return;
    }
    auto* monitor = self.get();
    if (!monitor) co_return;
    if (auto front = Workspace::shared().frontmostApplication()) monitor->updateActiveApp(front, 0);
    if (!self) co_return;
    using Notification = platform::foundation::Notification;
    const auto applicationOf = [](const Notification& n) {
        const auto* app = n.value<RunningApplicationPtr>(platform::appkit::notifications::kWorkspaceApplicationKey);
        return app ? *app : nullptr;
    };
    Workspace::shared()
        .notificationCenter()
        .publisher(platform::appkit::notifications::kWorkspaceDidActivateApplication)
        // A repeat of the same application is dropped; a notice without one never is.
        .removeDuplicates([applicationOf](const Notification& previous, const Notification& next) {
            const auto a = applicationOf(previous);
            const auto b = applicationOf(next);
            return a && b && a == b;
        })
        .receiveOnMain()
        .sink([self](const Notification& notification) {
            if (auto* live = self.get()) live->activeAppDidChange(notification);
        })
        .store(monitor->cancellables_);
}

// ---- the active application -------------------------------------------------------

void AXMonitor::activeAppDidChange(const platform::foundation::Notification& notification) {
    constexpr const char* method = "activeAppDidChange(_:)";
    const auto* stored = notification.value<RunningApplicationPtr>(platform::appkit::notifications::kWorkspaceApplicationKey);
    const RunningApplicationPtr application = stored ? *stored : nullptr;
    if (!application) {
        log_.error("%s > to nil", method);
        return;
    }
    log_.info("%s > to %{public}s", method, nameOf(application, "unknown"));
    WeakSelf self(this);
    updateActiveApp(application, 0);
    if (!self) return;
    const auto front = Workspace::shared().frontmostApplication();
    if (front && front != application) {
        log_.info("%s > delayed to %{public}s", method, nameOf(front, "unknown"));
        updateActiveApp(front, 0);
    }
}

void AXMonitor::updateActiveApp(const RunningApplicationPtr& application, int retryCount) {
    constexpr const char* method = "updateActiveApp(_:retryCount:)";
    if (!application) return;
    // Any other activation ends a pending retry: a late retry would make an
    // application active after the user has moved on.
    if (retryCount == 0 && updateActiveAppTask_) {
        updateActiveAppTask_->cancel();
        updateActiveAppTask_.reset();
    }
    if (!application->isFinishedLaunching()) {
        log_.debug("%s > %s not launched yet", method, nameOf(application, ""));
        if (retryCount <= 2) {
            if (updateActiveAppTask_) updateActiveAppTask_->cancel();
            updateActiveAppTask_ = retryActiveApp(WeakSelf(this), application, retryCount);
            return;
        }
        log_.info("%s > %s not launched after %ld > aborting", method, nameOf(application, ""), retryCount);
        return;
    }
    checkAxPermissions();
    const std::string bundle = application->bundleIdentifier().value_or("");
    if (bundle == mainBundleIdentifier() || bundle == BundleIDs::systemSettings) {
        isIgnoredAppFocused = true;
        log_.debug("%s > is self or System Preferences > ignore focus & monitor AX permissions", method);
        startMonitoringAXPermissions();
        return;
    }
    stopMonitoringAXPermissions();
    isIgnoredAppFocused = false;
    setFocusedElement(ax::systemFocusedElement(), bundle, application);
    const AXUIElement applicationElement = platform::accessibility::AXUIElementCreateApplication(
        application->processIdentifier());
    if (BundleIDs::isListed(kManualAccessibilityApps, bundle)) {
        platform::accessibility::AXUIElementSetAttributeValue(applicationElement, "AXManualAccessibility", Value(true));
    }
    if (BundleIDs::isListed(kEnhancedInterfaceApps, bundle)) ax::setEnhancedUserInterface(applicationElement, true);
    if (AppInfo::excludedBundleIDs().count(bundle)) {
        dropObserver(axAppNotificationsObserver_);
        dropObserver(axFocusElementNotificationsObserver_);
        return;
    }
    dropObserver(axAppNotificationsObserver_);
    tasks_.add(observeApplication(WeakSelf(this), application));
}

Task<void> AXMonitor::retryActiveApp(WeakSelf self, RunningApplicationPtr application, int retryCount) {
    // 1 s, 2 s, 4 s.
    const auto wait = std::chrono::milliseconds(500 * (1 << (retryCount + 1)));
    try {
        co_await platform::runtime::sleep(wait);
    } catch (const CancellationError&) {
        co_return;
    }
    if (auto* monitor = self.get()) monitor->updateActiveApp(application, retryCount + 1);
}

Task<void> AXMonitor::observeApplication(WeakSelf self, RunningApplicationPtr application) {
    auto* monitor = self.get();
    if (!monitor) co_return;
    const AXUIElement element = platform::accessibility::AXUIElementCreateApplication(application->processIdentifier());
    monitor->axAppNotificationsObserver_ = monitor->addAXObserver(kApplicationNotifications, element, application);
    try {
        co_await platform::runtime::sleep(500ms);
    } catch (const CancellationError&) {
        co_return;
    }
    if (auto* live = self.get()) live->triggerFocusChangeNotification();
}

Task<void> AXMonitor::forceUpdateActiveApp() { return forceUpdate(WeakSelf(this)); }

Task<void> AXMonitor::forceUpdate(WeakSelf self) {
    for (int waited = 0; waited < 10 && !ax::systemFocusedElement(); ++waited) {
        try {
            co_await platform::runtime::sleep(50ms);
        } catch (const CancellationError&) {
            co_return;
        }
    }
    auto* monitor = self.get();
    if (!monitor) co_return;
    // Whether or not a focused element turned up.
    if (auto front = Workspace::shared().frontmostApplication()) monitor->updateActiveApp(front, 0);
}

// ---- the focus record ---------------------------------------------------------------

void AXMonitor::setFocusedElement(const std::optional<AXUIElement>& element, const std::string& bundleID,
                                  const RunningApplicationPtr& application) {
    dropObserver(axFocusElementNotificationsObserver_);
    if (element) {
        // Chosen by the application of the focus before: the first focus in
        // Notion or Notes observes the element itself.
        const auto& previous = focus.get();
        const std::string previousBundle = previous ? previous->app.appInfo.bundleID : std::string();
        AXUIElement observed = *element;
        if (previousBundle == BundleIDs::notion) observed = ax::ancestor(*element, roles::webArea).value_or(*element);
        if (previousBundle == BundleIDs::notes) observed = ax::ancestor(*element, roles::textArea).value_or(*element);
        axFocusElementNotificationsObserver_ = addAXObserver(kElementNotifications, observed, application);
        const AXUIElement watched = BundleIDs::isPages(previousBundle)
                                        ? ax::ancestor(*element, roles::layoutArea).value_or(*element)
                                        : *element;
        WeakSelf self(this);
        elementBoundaryMonitor_.start(watched, 1.0, [self] {
            if (auto* monitor = self.get()) monitor->elementSizeChanged();
        });
    } else {
        elementBoundaryMonitor_.stop();
    }
    const bool supports = ContentParser::ContentParser::supportsChecking(element, bundleID);
    // Published every time, also when equal to the last: subscribers de-duplicate.
    focus = makeFocus(element, supports, bundleID, application);
}

AXMonitor::Focus AXMonitor::makeFocus(const std::optional<AXUIElement>& element, bool supportsChecking,
                                      const std::string& bundleID, const RunningApplicationPtr& application) const {
    Focus record;
    record.app = {AppInfo(bundleID), application};
    record.supportsChecking = supportsChecking;
    if (!element) return record;
    record.element = element;
    record.id = ax::ancestorsHash(*element);
    record.textFieldIdentifier = textFieldIdentifier(*element, bundleID);
    record.role = ax::role(*element);
    if (BundleIDs::isWordOrPages(bundleID)) {
        const auto topLevel = ax::topLevelElement(*element);
        record.documentTitle = topLevel ? ax::title(*topLevel) : std::nullopt;
        record.documentElement = ax::ancestor(*element, roles::layoutArea);
    }
    if (BundleIDs::isPages(bundleID)) record.isTable = ax::ancestor(*element, roles::table, 6).has_value();
    return record;
}

void AXMonitor::clearFocus() {
    dropObserver(axFocusElementNotificationsObserver_);
    elementBoundaryMonitor_.stop();
    focus = std::nullopt;
    lastFocusElementValue_.reset();
}

// ---- observers ---------------------------------------------------------------------

AXMonitor::AXObserverRef AXMonitor::addAXObserver(const std::vector<std::string>& notifications,
                                                  const AXUIElement& element,
                                                  const RunningApplicationPtr& application) {
    if (!axPermissions.get() || !application) return nullptr;
    const auto pid = application->processIdentifier();
    WeakSelf self(this);
    AXObserverRef observer;
    const AXError created = platform::accessibility::AXObserverCreate(
        pid,
        [self](AXObserver& from, const AXUIElement& changed, const std::string& name, void* context) {
            if (!context) {
                std::cout << "AXMonitor > addAXObserver > callback > self context not set" << std::endl;
                return;
            }
            // Handled on a pass of its own, in the order delivered.
            platform::runtime::Executor::main().post(
                [self, observer = from.shared_from_this(), changed, name] {
                    if (auto* monitor = self.get()) monitor->receiveAXObserverNotification(observer, changed, name, 3);
                });
        },
        observer);
    if (created != AXError::success || !observer) {
        log_.error("❌ Create Observer failed: %@", ax::AXErrorObject(created));
        return nullptr;
    }
    if (const auto elementPid = ax::processIdentifier(element); elementPid && *elementPid != pid) {
        log_.error("⚠️ axObserverFor > element pid %d ≠ app pid %d on %{public}s — skipping observer setup", *elementPid,
                   pid, ax::debugSummary(element));
        return nullptr;
    }
    for (const auto& name : notifications) {
        const AXError added = platform::accessibility::AXObserverAddNotification(observer, element, name, this);
        if (added != AXError::success) {
            log_.error("❌ add %{public}s notification on %{public}sfailed: %{public}@", name, ax::debugSummary(element),
                       ax::AXErrorObject(added));
        }
    }
    platform::accessibility::AXObserverGetRunLoopSource(observer).addTo(platform::runtime::Executor::main());
    return observer;
}

// Dropping also unschedules it, so nothing queued for it is delivered.
void AXMonitor::dropObserver(AXObserverRef& observer) {
    if (observer) observer->runLoopSource().remove();
    observer.reset();
}

// ---- the trust ---------------------------------------------------------------------

void AXMonitor::checkAxPermissions() {
    const bool trusted = platform::accessibility::AXIsProcessTrusted();
    if (trusted == axPermissions.get()) return;
    log_.info("%s > Permissions have been changedfrom %{bool,public}d to %{bool,public}d", "checkAxPermissions()",
              axPermissions.get(), trusted);
    axPermissions = trusted;
    if (auto* delegate = permissionDelegate()) {
        tasks_.add(restartUserEvents(platform::appkit::WeakRef<PermissionDelegate>(delegate)));
    }
    platform::foundation::NotificationCenter::defaultCenter().post(
        std::string(NotificationName::accessibilityPermissionsChanged));
    Tracker::shared().trackEvent(trusted ? TrackerEvent::granted_permission : TrackerEvent::revoked_permission,
                                 TrackerEventContext::lifecycle, false, TrackerEventType::user);
}

void AXMonitor::startMonitoringAXPermissions() {
    if (axPermissionsMonitorTimer_) return;
    log_.debug("%s", "startMonitoringAXPermissions()");
    WeakSelf self(this);
    axPermissionsMonitorTimer_ = platform::runtime::Timer::scheduled(1s, true, [self](platform::runtime::Timer&) {
        if (auto* monitor = self.get()) monitor->checkAxPermissions();
    });
}

void AXMonitor::stopMonitoringAXPermissions() {
    if (!axPermissionsMonitorTimer_) return;
    log_.debug("%s", "stopMonitoringAXPermissions()");
    std::exchange(axPermissionsMonitorTimer_, nullptr)->invalidate();
}

// ---- after user events ---------------------------------------------------------------

void AXMonitor::onUserEvent() {
    const auto& current = focus.get();
    if (!current) return;
    const std::string& bundle = current->app.appInfo.bundleID;
    if (AppInfo::excludedBundleIDs().count(bundle) || bundle == BundleIDs::telegram) return;
    // Every event checks on its own; a later one cancels none.
    tasks_.add(checkVisibleWindowSoon(WeakSelf(this)));
}

Task<void> AXMonitor::checkVisibleWindowSoon(WeakSelf self) {
    try {
        co_await platform::runtime::sleep(500ms);
    } catch (const CancellationError&) {
        co_return;
    }
    if (auto* monitor = self.get()) monitor->ensureActiveAppHasVisibleWindowOnUserEvent();
}

void AXMonitor::ensureActiveAppHasVisibleWindowOnUserEvent() {
    const auto current = focus.get();
    if (!current || !current->element) return;
    if (current->app.hasVisibleWindow(current->element)) return;
    log_.info("%s > App %{public}s has no window > clearing focus", "ensureActiveAppHasVisibleWindowOnUserEvent()",
              current->app.appInfo.bundleID);
    clearFocus();
    tasks_.add(forceUpdateActiveApp());
}

}  // namespace Scribora
