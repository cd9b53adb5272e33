#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "accessibility-extensions/ElementNavigation.hpp"
#include "platform/appkit/Notifications.hpp"
#include "platform/foundation/NotificationCenter.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::accessibility::ProcessTrust;
using platform::appkit::Workspace;
using platform::runtime::Duration;
using platform::runtime::Task;
using ::testing::ElementsAre;

nlohmann::json appWithField(const std::string& bundleID, const std::string& name, bool focused = true) {
    nlohmann::json fixture = nlohmann::json::parse(R"({"windows": [{"id": "window", "title": "Main",
        "frame": [0, 25, 800, 600], "children": [
        {"id": "field", "role": "AXTextArea", "value": "text", "frame": [10, 60, 780, 500]}]}]})");
    fixture["bundleIdentifier"] = bundleID;
    fixture["name"] = name;
    fixture["windows"][0]["children"][0]["focused"] = focused;
    return fixture;
}

class AXMonitorTest : public FocusTrackingTest {
protected:
    AXMonitorTest() {
        monitor.focus.sink([this](const std::optional<AXMonitor::Focus>& focus) { published.push_back(focus); })
            .store(subscriptions);
    }

    std::string focusedBundle() const {
        const auto& focus = monitor.focus.get();
        return focus ? focus->app.appInfo.bundleID : "none";
    }
    void postActivation(const std::shared_ptr<platform::appkit::RunningApplication>& app) {
        platform::foundation::Notification::UserInfo info;
        if (app) info[platform::appkit::notifications::kWorkspaceApplicationKey] = app;
        Workspace::shared().notificationCenter().post(platform::appkit::notifications::kWorkspaceDidActivateApplication,
                                                      &Workspace::shared(), info);
    }

    UserEventMonitor events;
    AXMonitor monitor{events};
    std::vector<std::optional<AXMonitor::Focus>> published;
    platform::reactive::CancellableSet subscriptions;
};

TEST_F(AXMonitorTest, AFocusChangePublishesTheFullRecord) {
    const ProcessId pages = loadFile("pages.json");
    loop.advance(100ms);  // the start-up takes the frontmost application
    ASSERT_TRUE(monitor.focus.get());
    const AXMonitor::Focus first = *monitor.focus.get();
    EXPECT_EQ(first.app.appInfo.bundleID, "com.apple.iWork.Pages");
    EXPECT_EQ(first.app.runningApp, simulated.runningApplication(pages));
    EXPECT_EQ(first.element, named(pages, "textA"));
    EXPECT_EQ(first.id, AccessibilityExtensions::ancestorsHash(named(pages, "textA")));
    EXPECT_EQ(first.role, "AXTextArea");
    EXPECT_EQ(first.textFieldIdentifier, "Survey.pages");
    EXPECT_EQ(first.documentTitle, u"Survey.pages");
    EXPECT_EQ(first.documentElement, named(pages, "layout"));
    EXPECT_FALSE(first.isTable);
    EXPECT_TRUE(first.supportsChecking);
    EXPECT_FALSE(first.hasActivePlugin);
    EXPECT_EQ(first.description(), "{AXTextArea in com.apple.iWork.Pages (supported)}");
    EXPECT_EQ(simulated.read({pages, 0}, "AXEnhancedUserInterface").value, desktop::AttributeValue(true));

    loop.advance(600ms);  // observers registered; the synthetic focus change finds the same element
    EXPECT_EQ(published.size(), 2u);
    simulated.focus(node(pages, "cellQ1"));
    loop.runUntilIdle();
    ASSERT_EQ(published.size(), 3u);
    const AXMonitor::Focus& inTable = *published.back();
    EXPECT_EQ(inTable.element, named(pages, "cellQ1"));
    EXPECT_TRUE(inTable.isTable);
    EXPECT_EQ(inTable.documentElement, named(pages, "layout"));
    EXPECT_NE(inTable, first);
    EXPECT_EQ(inTable, *monitor.focus.get());
}

TEST_F(AXMonitorTest, ActivationsAreFollowedRepeatsDroppedAndTheFrontmostCaughtUp) {
    const ProcessId notes = loadFile("notes.json");
    const ProcessId mail = loadFile("mail.json");
    loop.advance(100ms);
    EXPECT_EQ(focusedBundle(), "com.apple.mail");

    simulated.activate(notes);
    loop.runUntilIdle();
    EXPECT_EQ(focusedBundle(), "com.apple.Notes");
    postActivation(simulated.runningApplication(notes));  // the same application again: dropped
    loop.runUntilIdle();
    EXPECT_EQ(logLines("> to Notes"), 1u);

    // Told of Mail while Notes stays in front: Mail, then the frontmost one.
    published.clear();
    postActivation(simulated.runningApplication(mail));
    loop.runUntilIdle();
    EXPECT_EQ(logLines("> delayed to Notes"), 1u);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0]->app.appInfo.bundleID, "com.apple.mail");
    EXPECT_EQ(focusedBundle(), "com.apple.Notes");

    // A notice without an application is logged, and never dropped as a repeat.
    postActivation(nullptr);
    postActivation(nullptr);
    loop.runUntilIdle();
    EXPECT_EQ(logLines("> to nil"), 2u);
}

TEST_F(AXMonitorTest, AnApplicationStillLaunchingIsTriedAfterOneTwoAndFourSecondsThenGivenUp) {
    nlohmann::json slow = appWithField("com.example.Slow", "Slow");
    slow["launching"] = true;
    loadApp(slow);
    loop.advance(10s);
    const std::vector<Duration> attempts = {100ms, 1100ms, 3100ms, 7100ms};
    EXPECT_EQ(logTimes(" not launched yet"), attempts);
    EXPECT_EQ(logLines(" not launched after 3 > aborting"), 1u);
    EXPECT_EQ(monitor.focus.get(), std::nullopt);
    EXPECT_FALSE(monitor.hasPendingActiveAppRetry());
}

TEST_F(AXMonitorTest, AnotherActivationEndsThePendingRetryOfALaunchingApplication) {
    const ProcessId notes = loadFile("notes.json");
    nlohmann::json slow = appWithField("com.example.Slow", "Slow");
    slow["launching"] = true;
    const ProcessId slowPid = loadApp(slow);
    loop.advance(600ms);
    EXPECT_TRUE(monitor.hasPendingActiveAppRetry());

    simulated.activate(notes);  // the user moves on
    loop.runUntilIdle();
    EXPECT_FALSE(monitor.hasPendingActiveAppRetry());
    simulated.finishLaunching(slowPid);
    loop.advance(10s);
    EXPECT_EQ(focusedBundle(), "com.apple.Notes");
    EXPECT_EQ(logTimes(" not launched yet"), std::vector<Duration>{100ms});
}

TEST_F(AXMonitorTest, AnExcludedApplicationGetsARecordButNoObserver) {
    const ProcessId safari = loadApp(appWithField("com.apple.Safari", "Safari"));
    loop.advance(1s);
    ASSERT_TRUE(monitor.focus.get());
    EXPECT_EQ(monitor.focus.get()->element, named(safari, "field"));
    EXPECT_EQ(monitor.appNotificationsObserver(), nullptr);
    EXPECT_EQ(monitor.focusElementNotificationsObserver(), nullptr);
    EXPECT_TRUE(monitor.elementBoundaryMonitor().isRunning());
    EXPECT_EQ(logLines("no axAppNotificationsObserver"), 0u);  // no synthetic focus change either
}

TEST_F(AXMonitorTest, ThisApplicationAndSystemSettingsAreIgnoredWhileTheTrustIsPolled) {
    const ProcessId settings = loadApp(appWithField("com.apple.systempreferences", "System Settings"));
    const ProcessId notes = loadFile("notes.json");
    loop.advance(100ms);
    EXPECT_EQ(focusedBundle(), "com.apple.Notes");

    simulated.activate(settings);
    loop.runUntilIdle();
    EXPECT_TRUE(monitor.isIgnoredAppFocused.get());
    EXPECT_EQ(focusedBundle(), "com.apple.Notes");  // the record before stays
    EXPECT_TRUE(monitor.isMonitoringAXPermissions());

    simulated.activate(notes);
    loop.runUntilIdle();
    EXPECT_FALSE(monitor.isIgnoredAppFocused.get());
    EXPECT_FALSE(monitor.isMonitoringAXPermissions());

    platform::appkit::Application::shared().activate();  // this application
    loop.runUntilIdle();
    EXPECT_TRUE(monitor.isIgnoredAppFocused.get());
    EXPECT_TRUE(monitor.isMonitoringAXPermissions());
}

// Restarts the user event monitor, as the application delegate does.
class RestartingDelegate : public PermissionDelegate {
public:
    explicit RestartingDelegate(UserEventMonitor& events) : events_(events) {}
    Task<void> restartUserEventMonitor() override {
        ++restarts;
        events_.stop();
        events_.start();
        co_return;
    }
    int restarts = 0;

private:
    UserEventMonitor& events_;
};

TEST_F(AXMonitorTest, ATrustChangeIsAnnouncedAndRestartsTheUserEventMonitor) {
    ProcessTrust::setTrusted(false);
    events.start();  // installed without the trust: it sees no keys
    RestartingDelegate delegate(events);
    monitor.setPermissionDelegate(&delegate);
    int commandPresses = 0;
    events.commandKeyPressedEvents.sink([&](const platform::reactive::Unit&) { ++commandPresses; }).store(subscriptions);
    int announced = 0;
    auto observer = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        "accessibilityPermissionsChanged", nullptr, [&](const platform::foundation::Notification&) { ++announced; });

    loadApp(appWithField("com.apple.systempreferences", "System Settings"));
    loop.advance(500ms);
    simulated.postFlagsChanged(platform::appkit::ModifierFlags::command);
    loop.runUntilIdle();
    EXPECT_EQ(commandPresses, 0);

    ProcessTrust::setTrusted(true);
    loop.advance(1s);  // the next poll, a second after the first
    EXPECT_EQ(logTimes("Permissions have been changedfrom false to true"), std::vector<Duration>{1100ms});
    EXPECT_TRUE(monitor.axPermissions.get());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(delegate.restarts, 1);
    simulated.postFlagsChanged(platform::appkit::ModifierFlags::command);
    loop.runUntilIdle();
    EXPECT_EQ(commandPresses, 1);

    ProcessTrust::setTrusted(false);
    loop.advance(1s);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(delegate.restarts, 2);
    const auto sent = tracker->events();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].event, TrackerEvent::granted_permission);
    EXPECT_EQ(sent[1].event, TrackerEvent::revoked_permission);
    EXPECT_EQ(sent[1].context, TrackerEventContext::lifecycle);
    EXPECT_EQ(sent[1].type, TrackerEventType::user);
    EXPECT_FALSE(sent[1].onlyOnce);
    EXPECT_FALSE(sent[1].appID || sent[1].value || sent[1].properties);
}

TEST_F(AXMonitorTest, WithoutTheTrustNoObserverIsRegistered) {
    ProcessTrust::setTrusted(false);
    loadFile("notes.json");
    loop.advance(700ms);
    ASSERT_TRUE(monitor.focus.get());
    EXPECT_EQ(monitor.focus.get()->app.appInfo.bundleID, "com.apple.Notes");
    EXPECT_FALSE(monitor.focus.get()->element);  // nothing can be read
    EXPECT_EQ(monitor.appNotificationsObserver(), nullptr);
    EXPECT_EQ(monitor.focusElementNotificationsObserver(), nullptr);
    EXPECT_EQ(logTimes("> no axAppNotificationsObserver"), std::vector<Duration>{600ms});
}

TEST_F(AXMonitorTest, AClickInAnApplicationWithoutAVisibleWindowClearsTheFocus) {
    events.start();
    struct Case {
        std::string what;
        nlohmann::json fixture;
        std::function<void(ProcessId)> change;
        bool clears;
    };
    const std::vector<Case> cases = {
        {"window closed", appWithField("com.example.Closed", "Closed"),
         [&](ProcessId pid) { simulated.removeElement(node(pid, "window")); }, true},
        {"window minimised", appWithField("com.example.Minimised", "Minimised"),
         [&](ProcessId pid) { simulated.setMinimized(node(pid, "window"), true); }, true},
        {"application hidden", appWithField("com.example.Hidden", "Hidden"),
         [&](ProcessId pid) { simulated.setHidden(pid, true); }, true},
        {"window shown", appWithField("com.example.Shown", "Shown"), [](ProcessId) {}, false},
        {"Telegram", nlohmann::json::parse(R"({"bundleIdentifier": "ru.keepcoder.Telegram", "windows": [{"id": "window",
             "frame": [0, 25, 800, 600], "children": [{"id": "c", "role": "AXTextArea", "value": "", "focused": true}]}]})"),
         [&](ProcessId pid) { simulated.removeElement(node(pid, "window")); }, false},
        {"excluded", appWithField("com.apple.Terminal", "Terminal"),
         [&](ProcessId pid) { simulated.removeElement(node(pid, "window")); }, false},
    };
    loop.advance(100ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessId pid = loadApp(c.fixture);
        loop.advance(600ms);
        ASSERT_EQ(monitor.focus.get()->app.runningApp, simulated.runningApplication(pid));
        c.change(pid);
        loop.runUntilIdle();
        published.clear();
        simulated.postMouseDown({5, 5});
        loop.advance(499ms);
        EXPECT_TRUE(monitor.focus.get());
        loop.advance(1ms);
        if (!c.clears) {
            EXPECT_TRUE(published.empty());
            continue;
        }
        ASSERT_FALSE(published.empty());
        EXPECT_EQ(published.front(), std::nullopt);
        // Then the frontmost application is made active again, after waiting for a focused element.
        loop.advance(600ms);
        ASSERT_TRUE(monitor.focus.get());
        EXPECT_EQ(monitor.focus.get()->app.runningApp, simulated.runningApplication(pid));
    }
    EXPECT_EQ(logLines("has no window > clearing focus"), 3u);
}

TEST_F(AXMonitorTest, WithoutAFocusedElementTheRecordHoldsTheApplicationAlone) {
    const ProcessId empty = loadApp(appWithField("com.apple.TextEdit", "TextEdit", false));
    simulated.activate(empty);
    loop.advance(700ms);
    ASSERT_TRUE(monitor.focus.get());
    const AXMonitor::Focus& focus = *monitor.focus.get();
    EXPECT_EQ(focus.app.runningApp, simulated.runningApplication(empty));
    EXPECT_FALSE(focus.element || focus.id || focus.role || focus.textFieldIdentifier);
    EXPECT_FALSE(focus.supportsChecking);
    EXPECT_FALSE(monitor.elementBoundaryMonitor().isRunning());
    EXPECT_EQ(monitor.focusElementNotificationsObserver(), nullptr);
    EXPECT_EQ(focus.description(), "{no role in com.apple.TextEdit (unsupported)}");
}

TEST_F(AXMonitorTest, AnElementOfAnotherProcessGetsNoObserver) {
    const ProcessId notes = loadFile("notes.json");
    const ProcessId mail = loadFile("mail.json");
    loop.advance(700ms);
    monitor.setFocusedElement(named(mail, "body"), "com.apple.Notes", simulated.runningApplication(notes));
    EXPECT_EQ(monitor.focusElementNotificationsObserver(), nullptr);
    EXPECT_EQ(logLines("⚠️ axObserverFor > element pid " + std::to_string(mail) + " ≠ app pid " +
                       std::to_string(notes)),
              1u);
}

TEST_F(AXMonitorTest, WhetherAnElementIsANewFocus) {
    const ProcessId word = loadFile("word-spelling.json");
    const ProcessId pages = loadFile("pages.json");
    const ProcessId notes = loadFile("notes.json");
    const auto record = [&](ProcessId pid, const std::string& bundleID, const std::string& element) {
        monitor.setFocusedElement(named(pid, element), bundleID, simulated.runningApplication(pid));
        return *monitor.focus.get();
    };
    const auto wordBody = record(word, "com.microsoft.Word", "body");
    auto wordScroll = wordBody;
    wordScroll.role = "AXScrollArea";
    auto otherDocument = wordBody;
    otherDocument.documentTitle = u"Other.docx";
    auto noDocument = wordBody;
    noDocument.documentElement.reset();
    const auto pagesBody = record(pages, "com.apple.iWork.Pages", "textA");
    const auto pagesCell = record(pages, "com.apple.iWork.Pages", "cellQ1");
    const auto notesCell = record(notes, "com.apple.Notes", "cellD");
    auto notesNone = notesCell;
    notesNone.element.reset();

    struct Case {
        std::string what;
        AXMonitor::Focus record;
        std::string bundleID;
        AXUIElement element;
        bool different;
    };
    const std::vector<Case> cases = {
        {"another element", notesCell, "com.apple.Notes", named(notes, "cellA"), true},
        {"the same element", notesCell, "com.apple.Notes", named(notes, "cellD"), false},
        {"a record without element", notesNone, "com.apple.Notes", named(notes, "cellD"), true},
        {"Word: another page of the document", wordBody, "com.microsoft.Word", named(word, "body2"), false},
        {"Word: a record on a scroll area", wordScroll, "com.microsoft.Word", named(word, "body2"), true},
        {"Word: another document", otherDocument, "com.microsoft.Word", named(word, "body2"), true},
        {"Word: no document element", noDocument, "com.microsoft.Word", named(word, "body2"), true},
        {"Word: outside the layout area", wordBody, "com.microsoft.Word", named(word, "split"), true},
        {"Pages: the same document", pagesBody, "com.apple.iWork.Pages", named(pages, "textA"), false},
        {"Pages: another page of it", pagesBody, "com.apple.iWork.Pages", named(pages, "textB"), false},
        {"Pages: into a table", pagesBody, "com.apple.iWork.Pages", named(pages, "cellQ1"), true},
        {"Pages: out of a table", pagesCell, "com.apple.iWork.Pages", named(pages, "textA"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.hasDifferentElement(c.element, c.bundleID), c.different) << c.what;
    }
}

using AXMonitorLifetimeTest = FocusTrackingTest;

TEST_F(AXMonitorLifetimeTest, AMonitorThatGoesLeavesNothingRunning) {
    UserEventMonitor events;
    events.start();
    std::optional<AXMonitor> alone(std::in_place, events);
    int records = 0;
    auto counting = alone->focus.publisher().dropFirst().sink([&](const auto&) { ++records; });
    const ProcessId notes = loadFile("notes.json");
    loop.advance(700ms);  // observed, past the synthetic focus change
    loadApp(appWithField("com.apple.systempreferences", "System Settings"));
    nlohmann::json slow = appWithField("com.example.Slow", "Slow");
    slow["launching"] = true;
    loadApp(slow);
    simulated.postMouseDown({5, 5});
    simulated.moveWindow(simulated.windows(notes).front(), {20, 30});
    loop.runUntilIdle();
    // Pending now: the trust poll, a retry, a visible-window check and a drag end.
    ASSERT_TRUE(alone->isMonitoringAXPermissions());
    ASSERT_TRUE(alone->hasPendingActiveAppRetry());
    const int before = records;
    EXPECT_GT(before, 0);

    alone.reset();
    loop.runUntilIdle();
    EXPECT_EQ(loop.pendingTimers(), 0u);
    simulated.activate(notes);
    simulated.setValue(node(notes, "cellD"), u"after");
    loop.advance(10s);
    EXPECT_EQ(records, before);
}

}  // namespace
}  // namespace Scribora::testing
