// What an accessibility notification does to the monitor's state: the one
// dispatcher, window drags, focus, text and selection changes, and the
// re-dispatches that user events ask for.

#include "Scribora/focus-tracking/AXMonitor.hpp"

#include "Scribora/focus-tracking/BundleIdentifiers.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "accessibility-extensions/AXNames.hpp"
#include "accessibility-extensions/ElementAttributes.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/runtime/Sleep.hpp"

#include <algorithm>
#include <array>
#include <chrono>

namespace Scribora {

namespace ax = AccessibilityExtensions;
namespace roles = AccessibilityExtensions::AXRoles;
using namespace std::chrono_literals;
using platform::appkit::Workspace;
using platform::runtime::CancellationError;
using platform::runtime::Task;

namespace {

constexpr const char* kDispatcher = "receiveAXObserverNotification(observer:element:notificationName:allowedRetries:)";
// Moves of smaller windows (panels, pop-ups) are not window drags.
constexpr double kMinimumDraggedWindowSide = 80;
// Must stay longer than kDragQuietSeconds: the check after the last move runs 0.5 s later, finds
// more than 0.4 s of quiet and ends the drag. With a shorter delay that check could fail, and no
// later one would follow to report the end.
constexpr auto kDragEndCheckDelay = 500ms;
constexpr double kDragQuietSeconds = 0.4;
constexpr auto kWindowFocusSettleTime = 10ms;
constexpr auto kWordRedispatchDelay = 500ms;
constexpr int kWordTextAreaSearchDepth = 10;
// Only the Word branch of focusChange spends this number: it goes 3, 2, 1, 0 over re-dispatches
// half a second apart, and at 0 the chain ends with a log line.
constexpr int kRetriesPerNotification = 3;

const std::array<std::string_view, 3> kValueComparedApps = {BundleIDs::notes, BundleIDs::slack, BundleIDs::obsidian};
const std::array<std::string_view, 4> kReturnKeyApps = {BundleIDs::messages, BundleIDs::whatsApp, BundleIDs::telegram,
                                                        BundleIDs::slack};
const std::array<std::string_view, 2> kDeleteKeyApps = {BundleIDs::slack, BundleIDs::signal};
const std::array<std::string_view, 2> kClickChangeApps = {BundleIDs::whatsApp, BundleIDs::slack};

// Virtual key codes stand for a key's position, not for a character; 51 is the backward delete
// key, and forward delete has a code of its own.
constexpr std::uint16_t kReturnKeyCode = 36;
constexpr std::uint16_t kDeleteKeyCode = 51;

// Seconds since 2001-01-01 00:00:00 UTC, as the platform's dates count.
double secondsSinceReferenceDate() {
    using namespace std::chrono;
    constexpr sys_days referenceDate{year{2001} / January / 1};
    return duration<double>(platform::runtime::wallNow() - referenceDate).count();
}

}  // namespace

// Both panel checks come before the branches, so re-dispatches from user events and from the Word
// retry pass them as well. A name that matches no branch is dropped without a log line. The retry
// count matters to focusChange alone.
void AXMonitor::receiveAXObserverNotification(const AXObserverRef& observer, const AXUIElement& element,
                                              const std::string& name, int allowedRetries) {
    // This application's own panels (the editor assistant's sidebar) are not editors.
    if (ax::belongsToWindow(element, nonActivatingPanelWindowIDs)) {
        log_.debug("🚫 %s > early-exit: element belongs to non-activating panel [%{public}s] role=%{public}s",
                   kDispatcher, name, ax::role(element).value_or("?"));
        return;
    }
    // The element can belong to another application while one of the own panels holds the
    // keyboard, hence a second check. The number is tested before the cast because a negative one
    // would turn into a huge unsigned window ID: -1 would become 4294967295.
    if (const auto* key = platform::appkit::Application::shared().keyWindow();
        key && key->windowNumber() >= 1 &&
        nonActivatingPanelWindowIDs.count(static_cast<CGWindowID>(key->windowNumber()))) {
        log_.debug("🚫 %s > early-exit: key window is non-activating panel [%{public}s]", kDispatcher, name);
        return;
    }
    if (name == "AXWindowMoved" || name == "AXWindowResized") {
        windowMove(element);
    } else if (name == "AXFocusedWindowChanged" || name == "AXMainWindowChanged" || name == "AXWindowMiniaturized") {
        log_.debug("🔔 %s > 🪟 window focus did change", kDispatcher);
        // The application needs a moment before its new focus can be read.
        platform::runtime::blockingSleep(kWindowFocusSettleTime);
        // Reading without the pause could find the old element still focused; focusChange would
        // take that for no change and drop the event. The pause blocks the calling thread.
        focusChange(observer, element, name, allowedRetries);
    } else if (name == "AXFocusedUIElementChanged") {
        focusChange(observer, element, name, allowedRetries);
    } else if (name == "AXResized" || name == "AXLayoutChanged") {
        editorSizeChanged.send(Unit{});
    } else if (name == "AXValueChanged") {
        valueChange();
    } else if (name == "AXSelectedTextChanged") {
        selectionChange(element);
    }
}

void AXMonitor::windowMove(const AXUIElement& element) {
    // An unreadable frame becomes a zero rectangle and falls to the size test. Both sides must
    // exceed 80: a window of 80 by 600 is ignored, one of 81 by 81 counts as dragged.
    if (!ax::hasRole(element, roles::window)) return;
    const auto frame = ax::frame(element).value_or(platform::accessibility::Rect{});
    if (frame.width() <= kMinimumDraggedWindowSide || frame.height() <= kMinimumDraggedWindowSide) return;
    lastWindowDragTime_ = secondsSinceReferenceDate();
    // A subscriber or the delegate may destroy the monitor while it is being told, so self is
    // tested after each call before a member is touched. The delegate hears the start once per
    // move, not once per drag.
    WeakSelf self(this);
    windowMoved.send(Unit{});
    if (!self) return;
    if (auto* delegate = userEvents_.delegate()) delegate->onWindowDragStart();
    if (!self) return;
    // One check per move: the drag is over once the moves have been quiet.
    tasks_.add(endWindowDragSoon(self));
}

// Moves at 0.0 s and 0.3 s start two checks: the one at 0.5 s sees 0.2 s of quiet and ends
// silently, the one at 0.8 s sees 0.5 s and reports the end. Final moves less than 0.1 s apart can
// each report it, so a delegate has to accept repeated ends.
Task<void> AXMonitor::endWindowDragSoon(WeakSelf self) {
    try {
        co_await platform::runtime::sleep(kDragEndCheckDelay);
    } catch (const CancellationError&) {
        co_return;
    }
    auto* monitor = self.get();
    if (!monitor || secondsSinceReferenceDate() - monitor->lastWindowDragTime_ <= kDragQuietSeconds) co_return;
    if (auto* delegate = monitor->userEvents_.delegate()) delegate->onWindowDragEnd();
}

void AXMonitor::focusChange(const AXObserverRef& observer, const AXUIElement& element, const std::string& name,
                            int allowedRetries) {
    // The system's focus decides, not the element of the notification, which is only kept for the
    // Word re-dispatch.
    const auto focused = ax::systemFocusedElement();
    const auto& current = focus.get();
    const std::optional<AXUIElement> previous = current ? current->element : std::nullopt;
    // No change means both absent or both the same element. Hence the branch without a stored
    // focus is reached only with a focused element in hand.
    if (previous.has_value() == focused.has_value() && (!focused || ax::isEqual(*previous, *focused))) return;
    if (!current) {
        const auto front = Workspace::shared().frontmostApplication();
        if (!front) {
            log_.error("🔔 %s > No focus app and no frontmost app > Doing nothing.", kDispatcher);
            return;
        }
        log_.debug("🔔 %s > Setting focus app to %s", kDispatcher, front->localizedName().value_or("unknown"));
        setFocusedElement(focused, front->bundleIdentifier().value_or(""), front);
        return;
    }
    // Copies, because current refers to the stored focus that setFocusedElement is about to
    // change. The application is carried over from there, so once one is stored this method passes
    // on a new element but the same application.
    const std::string bundle = current->app.appInfo.bundleID;
    const RunningApplicationPtr application = current->app.runningApp;
    if (bundle == BundleIDs::word && focused) {
        const std::string role = ax::role(*focused).value_or("");
        if (role == roles::scrollArea || role == roles::splitGroup) {
            // Word focuses a container first and its text area a moment later: look again.
            log_.info("🔔 %s > 🎯 Word focused on ScrollArea or SplitGroup", kDispatcher);
            // The container is still stored further down; the task only looks again later. If the
            // focus then equals the stored element, focusChange returns at its comparison and the
            // chain ends.
            tasks_.add(redispatchWordFocus(WeakSelf(this), "  - focused " + role, observer, element, name,
                                           allowedRetries));
        }
    }
    if (bundle == BundleIDs::mail && focused && ax::hasRole(*focused, roles::group)) {
        log_.debug("🔔 %s > Mail changed focus to AXGroup", kDispatcher);
        return;
    }
    setFocusedElement(focused, bundle, application);
}

// Arguments are taken by value because the coroutine goes on after its caller has returned. The
// text areas found are only counted in the log; the new focus comes from the re-dispatch.
Task<void> AXMonitor::redispatchWordFocus(WeakSelf self, std::string label, AXObserverRef observer,
                                          AXUIElement element, std::string name, int allowedRetries) {
    auto* monitor = self.get();
    if (!monitor) co_return;
    const auto focused = ax::systemFocusedElement();
    if (!focused) {
        monitor->log_.error("%{public}s > no global focus element", label);
        co_return;
    }
    const auto textAreas = ax::allDescendants(*focused, roles::textArea, kWordTextAreaSearchDepth);
    monitor->log_.info("%{public}s > trying to access text areas, found %ld", label, textAreas.size());
    if (allowedRetries < 1) {
        monitor->log_.error("%{public}s > could not get text areas > recursion limit reached", label);
        co_return;
    }
    monitor->log_.info("%{public}s > retrying (%ld left)", label, allowedRetries);
    try {
        co_await platform::runtime::sleep(kWordRedispatchDelay);
    } catch (const CancellationError&) {
        co_return;
    }
    // Looked up again, since the monitor may have gone during the sleep; the pointer from before
    // it must not be used here.
    if (auto* live = self.get()) live->receiveAXObserverNotification(observer, element, name, allowedRetries - 1);
}

void AXMonitor::valueChange() {
    const auto& current = focus.get();
    if (!current) {
        textChanged.send(Unit{});
        return;
    }
    if (!BundleIDs::isListed(kValueComparedApps, current->app.appInfo.bundleID)) {
        textChanged.send(Unit{});
        return;
    }
    // These applications announce changes that leave the text as it was.
    std::optional<std::u16string> value;
    if (current->element) value = ax::stringValue(*current->element);
    // An absent value takes part in the comparison: two unreadable values in a row count as equal
    // and report nothing. The new value is stored before sending, so a listener that leads back
    // here is compared with it.
    if (value == lastFocusElementValue_) return;
    lastFocusElementValue_ = value;
    textChanged.send(Unit{});
}

void AXMonitor::selectionChange(const AXUIElement& element) {
    auto range = ax::selectedTextRange(element);
    // Web content describes its selection by text markers, so these are tried when there is no
    // plain range. With neither, the stored selection is cleared.
    if (!range) range = ax::selectedTextMarkerRangeAsRange(element);
    selectedRange = range;
}

void AXMonitor::elementSizeChanged() {
    if (userEvents_.delegate()) tasks_.add(tellElementBoundsChanged(WeakSelf(this)));
    editorSizeChanged.send(Unit{});
}

Task<void> AXMonitor::tellElementBoundsChanged(WeakSelf self) {
    auto* monitor = self.get();
    if (!monitor) co_return;
    if (auto* delegate = monitor->userEvents_.delegate()) delegate->onElementBoundsChanged();
}

void AXMonitor::triggerFocusChangeNotification() {
    constexpr const char* method = "triggerFocusChangeNotification()";
    // The notification made here takes the same path as a real one, so a focus equal to the stored
    // element changes nothing.
    if (!axAppNotificationsObserver_) {
        log_.error("%s > no axAppNotificationsObserver", method);
        return;
    }
    const auto focused = ax::systemFocusedElement();
    if (!focused) {
        log_.error("%s > no global focus element", method);
        return;
    }
    // A copy, so the reference passed down stays valid even if handling the notification replaces
    // the member.
    const AXObserverRef observer = axAppNotificationsObserver_;
    receiveAXObserverNotification(observer, *focused, "AXFocusedUIElementChanged", kRetriesPerNotification);
}

void AXMonitor::handleKeyUp(std::uint16_t keyCode, const std::optional<std::string>& bundleID) {
    if (!bundleID) return;
    if ((keyCode == kReturnKeyCode && BundleIDs::isListed(kReturnKeyApps, *bundleID)) ||
        (keyCode == kDeleteKeyCode && BundleIDs::isListed(kDeleteKeyApps, *bundleID))) {
        textChanged.send(Unit{});
    }
}

void AXMonitor::handleClick() {
    const auto& current = focus.get();
    if (!current || !current->element) {
        log_.error("%s > no focus app or element", "handleClick()");
        return;
    }
    // The listed applications report a text change without any comparison of values. In Notes a
    // click re-reads the selection through the dispatcher instead, which needs the element
    // observer; without it nothing happens.
    if (BundleIDs::isListed(kClickChangeApps, current->app.appInfo.bundleID)) {
        textChanged.send(Unit{});
    } else if (current->app.appInfo.bundleID == BundleIDs::notes && axFocusElementNotificationsObserver_) {
        const AXObserverRef observer = axFocusElementNotificationsObserver_;
        const AXUIElement element = *current->element;
        receiveAXObserverNotification(observer, element, "AXSelectedTextChanged", kRetriesPerNotification);
    }
}

void AXMonitor::handleDragEnd() {
    const auto& current = focus.get();
    if (!current || !current->element) {
        log_.error("%s > no focus app or element", "handleDragEnd()");
        return;
    }
    if (current->app.appInfo.bundleID == BundleIDs::notes && axFocusElementNotificationsObserver_) {
        const AXObserverRef observer = axFocusElementNotificationsObserver_;
        const AXUIElement element = *current->element;
        receiveAXObserverNotification(observer, element, "AXSelectedTextChanged", kRetriesPerNotification);
    }
}

}  // namespace Scribora
