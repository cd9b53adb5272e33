#pragma once

// The one object that knows which application is active and which element in
// it has the keyboard focus. It follows activations, observes the active
// application and its focused element, publishes the focus record, tells when
// the focused text, the editor's size or the window changed, tracks the
// selection and watches the accessibility trust. Main thread only.

#include "Scribora/focus-tracking/AXUIElementBoundaryMonitor.hpp"
#include "Scribora/focus-tracking/PermissionDelegate.hpp"
#include "Scribora/settings-store/AppInfo.hpp"
#include "platform/accessibility/AXObserver.hpp"
#include "platform/accessibility/AXUIElementAPI.hpp"
#include "platform/appkit/WeakRef.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/TextRange.hpp"
#include "platform/reactive/Published.hpp"
#include "platform/runtime/TaskSet.hpp"
#include "platform/runtime/Timer.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Scribora {

class UserEventMonitor;

class AXMonitor : public platform::reactive::ObservableObject, public virtual platform::appkit::WeakReferenceable {
public:
    using AXUIElement = platform::accessibility::AXUIElement;
    using AXObserverRef = platform::accessibility::AXObserverRef;
    using CGWindowID = platform::accessibility::CGWindowID;
    using RunningApplicationPtr = std::shared_ptr<platform::appkit::RunningApplication>;
    using Unit = platform::reactive::Unit;

    // The application that owns the focus.
    struct ActiveApp {
        AppInfo appInfo;
        RunningApplicationPtr runningApp;

        // Whether the application shows the window of `focusedElement`: not
        // hidden, the window there, not minimised, with an area, and the
        // application has a focused window.
        bool hasVisibleWindow(const std::optional<AXUIElement>& focusedElement) const;
        // Same bundle identifier and the same running-application object.
        friend bool operator==(const ActiveApp& a, const ActiveApp& b) {
            return a.appInfo.bundleID == b.appInfo.bundleID && a.runningApp == b.runningApp;
        }
    };

    // The published focus record.
    struct Focus {
        ActiveApp app;
        std::optional<std::string> id;
        std::optional<std::string> textFieldIdentifier;
        std::optional<AXUIElement> element;
        bool supportsChecking = false;
        std::optional<std::string> role;
        // Word and Pages: the document's window title and its layout area.
        std::optional<std::u16string> documentTitle;
        std::optional<AXUIElement> documentElement;
        // Pages: the element sits in a table.
        bool isTable = false;
        bool hasActivePlugin = false;

        // "{AXTextArea in com.apple.Notes (supported)}".
        std::string description() const;
        // Whether `element` counts as a new focus against this record.
        bool hasDifferentElement(const AXUIElement& element, const std::optional<std::string>& bundleID) const;
        friend bool operator==(const Focus&, const Focus&) = default;
    };

    // Created on first use and kept until the process ends.
    static AXMonitor& shared();
    // Follows `userEvents` (clicks and shortcuts) and takes its key-ups.
    explicit AXMonitor(UserEventMonitor& userEvents);
    ~AXMonitor() override;
    AXMonitor(const AXMonitor&) = delete;
    AXMonitor& operator=(const AXMonitor&) = delete;

    // ---- published state ------------------------------------------------------
    // Replaced at every focus change (also by an equal record); none once cleared.
    platform::reactive::Published<std::optional<Focus>> focus{*this, std::nullopt};
    // The focused text may have changed; others send it too.
    platform::reactive::PassthroughSubject<Unit> textChanged;
    // The focused editor's size or layout changed.
    platform::reactive::PassthroughSubject<Unit> editorSizeChanged;
    // The last known accessibility trust.
    platform::reactive::Published<bool> axPermissions{*this, false};
    // The selection of the element that last reported a selection change.
    platform::reactive::Published<std::optional<platform::foundation::TextRange>> selectedRange{*this, std::nullopt};
    // This application or System Settings is active.
    platform::reactive::Published<bool> isIgnoredAppFocused{*this, false};
    // A large window of the active application moved or was resized.
    platform::reactive::PassthroughSubject<Unit> windowMoved;
    // This application's non-activating panels: their notifications are ignored.
    std::set<CGWindowID> nonActivatingPanelWindowIDs;

    PermissionDelegate* permissionDelegate() const { return permissionDelegate_.get(); }
    void setPermissionDelegate(PermissionDelegate* delegate) { permissionDelegate_ = delegate; }

    // ---- the active application and its focus -----------------------------------
    // Makes the application active; one still launching is tried again later
    // (`retryCount` is 0 from every caller but the retry).
    void updateActiveApp(const RunningApplicationPtr& application, int retryCount);
    void activeAppDidChange(const platform::foundation::Notification& notification);
    void setFocusedElement(const std::optional<AXUIElement>& element, const std::string& bundleID,
                           const RunningApplicationPtr& application);
    void clearFocus();
    // None without the trust, or when the element belongs to another process.
    AXObserverRef addAXObserver(const std::vector<std::string>& notifications, const AXUIElement& element,
                                const RunningApplicationPtr& application);
    // After a click or shortcut: an application without a visible window loses the focus.
    void ensureActiveAppHasVisibleWindowOnUserEvent();
    // Waits briefly for a focused element, then makes the frontmost application active again.
    platform::runtime::Task<void> forceUpdateActiveApp();

    // ---- the trust ----------------------------------------------------------------
    void checkAxPermissions();
    void startMonitoringAXPermissions();
    void stopMonitoringAXPermissions();
    bool isMonitoringAXPermissions() const { return axPermissionsMonitorTimer_ != nullptr; }

    // ---- notifications --------------------------------------------------------------
    // Where every delivered and synthetic accessibility notification ends.
    void receiveAXObserverNotification(const AXObserverRef& observer, const AXUIElement& element,
                                       const std::string& notificationName, int allowedRetries);
    // A synthetic "AXFocusedUIElementChanged" for the system-wide focused element.
    void triggerFocusChangeNotification();
    // What some applications do not announce: Return, Delete, clicks and drags.
    void handleKeyUp(std::uint16_t keyCode, const std::optional<std::string>& bundleID);
    void handleClick();
    void handleDragEnd();

    // ---- for diagnostics and tests ----------------------------------------------------
    const AXObserverRef& appNotificationsObserver() const { return axAppNotificationsObserver_; }
    const AXObserverRef& focusElementNotificationsObserver() const { return axFocusElementNotificationsObserver_; }
    const AXUIElementBoundaryMonitor& elementBoundaryMonitor() const { return elementBoundaryMonitor_; }
    bool hasPendingActiveAppRetry() const { return updateActiveAppTask_ && !updateActiveAppTask_->isCompleted(); }
    const std::optional<std::u16string>& lastFocusElementValue() const { return lastFocusElementValue_; }

private:
    using WeakSelf = platform::appkit::WeakRef<AXMonitor>;

    void dropObserver(AXObserverRef& observer);
    Focus makeFocus(const std::optional<AXUIElement>& element, bool supportsChecking, const std::string& bundleID,
                    const RunningApplicationPtr& application) const;
    void onUserEvent();
    void windowMove(const AXUIElement& element);
    void focusChange(const AXObserverRef& observer, const AXUIElement& element, const std::string& name,
                     int allowedRetries);
    void valueChange();
    void selectionChange(const AXUIElement& element);
    void elementSizeChanged();

    static platform::runtime::Task<void> startUp(WeakSelf self);
    static platform::runtime::Task<void> retryActiveApp(WeakSelf self, RunningApplicationPtr application, int retryCount);
    static platform::runtime::Task<void> observeApplication(WeakSelf self, RunningApplicationPtr application);
    static platform::runtime::Task<void> checkVisibleWindowSoon(WeakSelf self);
    static platform::runtime::Task<void> endWindowDragSoon(WeakSelf self);
    static platform::runtime::Task<void> redispatchWordFocus(WeakSelf self, std::string label, AXObserverRef observer,
                                                             AXUIElement element, std::string name, int allowedRetries);
    static platform::runtime::Task<void> forceUpdate(WeakSelf self);
    static platform::runtime::Task<void> tellElementBoundsChanged(WeakSelf self);

    platform::foundation::Logger log_;
    UserEventMonitor& userEvents_;
    platform::appkit::WeakRef<PermissionDelegate> permissionDelegate_;
    std::optional<platform::runtime::Task<void>> updateActiveAppTask_;
    platform::reactive::CancellableSet cancellables_;
    std::shared_ptr<platform::runtime::Timer> axPermissionsMonitorTimer_;
    AXUIElementBoundaryMonitor elementBoundaryMonitor_;
    AXObserverRef axAppNotificationsObserver_;
    AXObserverRef axFocusElementNotificationsObserver_;
    // Seconds since the reference date of the last qualifying window move.
    double lastWindowDragTime_ = 0;
    std::optional<std::u16string> lastFocusElementValue_;
    // Every other task the monitor starts; none outlives it.
    platform::runtime::TaskSet tasks_;
};

}  // namespace Scribora
