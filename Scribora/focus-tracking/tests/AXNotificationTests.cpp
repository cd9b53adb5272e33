#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventMonitor.hpp"
#include "Scribora/focus-tracking/tests/FocusTrackingTest.hpp"
#include "Scribora/focus-tracking/tests/RecordingUserEventDelegate.hpp"
#include "accessibility-extensions/ElementGeometry.hpp"
#include "platform/appkit/Panel.hpp"

#include <gmock/gmock.h>

#include <chrono>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using platform::reactive::Unit;
using platform::runtime::Duration;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A running accessibility monitor whose user event monitor has a recording
// delegate, with its signals counted.
class AXNotificationTest : public FocusTrackingTest {
protected:
    AXNotificationTest() {
        events.setDelegate(&delegate);
        monitor.textChanged.sink([this](const Unit&) { ++textChanges; }).store(subscriptions);
        monitor.editorSizeChanged.sink([this](const Unit&) { ++sizeChanges; }).store(subscriptions);
        monitor.windowMoved.sink([this](const Unit&) { ++windowMoves; }).store(subscriptions);
    }

    // Active, observed, and past the synthetic focus change.
    void activate(ProcessId pid) {
        simulated.activate(pid);
        loop.advance(700ms);
        resetCounts();
    }
    void resetCounts() {
        textChanges = sizeChanges = windowMoves = 0;
        delegate.calls.clear();
    }
    std::optional<AXUIElement> focusedElement() const {
        return monitor.focus.get() ? monitor.focus.get()->element : std::nullopt;
    }
    void dispatch(const AXUIElement& element, const std::string& name) {
        monitor.receiveAXObserverNotification(monitor.appNotificationsObserver(), element, name, 3);
    }

    UserEventMonitor events;
    AXMonitor monitor{events};
    RecordingUserEventDelegate delegate;
    platform::reactive::CancellableSet subscriptions;
    int textChanges = 0;
    int sizeChanges = 0;
    int windowMoves = 0;
};

TEST_F(AXNotificationTest, NothingFromThisApplicationsNonActivatingPanels) {
    const ProcessId notes = loadFile("notes.json");
    activate(notes);
    const AXUIElement cell = named(notes, "cellD");
    const auto window = *simulated.node(simulated.windows(notes).front())->windowNumber;

    monitor.nonActivatingPanelWindowIDs.insert(window);
    dispatch(cell, "AXValueChanged");
    monitor.nonActivatingPanelWindowIDs.clear();

    platform::appkit::Panel sidebar({0, 0, 300, 600},
                                    platform::appkit::WindowStyleMask::titled | platform::appkit::WindowStyleMask::nonactivatingPanel);
    platform::appkit::Application::shared().activate();
    sidebar.makeKeyAndOrderFront();
    monitor.nonActivatingPanelWindowIDs.insert(static_cast<AXMonitor::CGWindowID>(sidebar.windowNumber()));
    dispatch(cell, "AXValueChanged");
    dispatch(cell, "AXResized");
    EXPECT_EQ(textChanges + sizeChanges, 0);
    EXPECT_EQ(logLines("early-exit: element belongs to non-activating panel [AXValueChanged] role=AXTextArea"), 1u);
    EXPECT_EQ(logLines("early-exit: key window is non-activating panel [AXResized]"), 1u);

    sidebar.orderOut();
    dispatch(cell, "AXValueChanged");
    EXPECT_EQ(textChanges, 1);
}

TEST_F(AXNotificationTest, OnlyLargeWindowsDragAndADragEndsWhenTheMovesAreQuiet) {
    const ProcessId app = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "com.example.Windows", "windows": [
        {"id": "tall", "frame": [0, 25, 80, 400], "children": [{"id": "field", "role": "AXTextArea", "value": "", "focused": true}]},
        {"id": "square", "frame": [200, 25, 81, 81]}]})"));
    activate(app);
    simulated.moveWindow(node(app, "tall"), {10, 25});
    loop.advance(1s);
    EXPECT_EQ(windowMoves, 0);
    EXPECT_THAT(delegate.names(), IsEmpty());

    // Moves 100 ms apart: each one starts a drag; one end, 500 ms after the last.
    for (int i = 0; i < 4; ++i) {
        simulated.moveWindow(node(app, "square"), {200.0 + i, 25});
        loop.advance(100ms);
    }
    const auto lastMove = loop.now() - 100ms;
    simulated.resizeWindow(node(app, "square"), {81, 80});  // now too small to count
    loop.advance(2s);
    EXPECT_EQ(windowMoves, 4);
    ASSERT_THAT(delegate.names(), ElementsAre("onWindowDragStart", "onWindowDragStart", "onWindowDragStart",
                                              "onWindowDragStart", "onWindowDragEnd"));
    EXPECT_EQ(delegate.calls.back().at - lastMove, 500ms);
}

TEST_F(AXNotificationTest, FocusChangesPublishNewRecordsButNotRepeats) {
    const ProcessId notes = loadFile("notes.json");
    activate(notes);
    simulated.focus(node(notes, "cellA"));
    loop.runUntilIdle();
    EXPECT_EQ(focusedElement(), named(notes, "cellA"));

    int records = 0;
    auto counting = monitor.focus.publisher().dropFirst().sink([&](const auto&) { ++records; });
    dispatch(named(notes, "cellA"), "AXFocusedUIElementChanged");  // the element already in the record
    EXPECT_EQ(records, 0);

    // A new window: the wait after it blocks the main thread, and is recorded.
    const ProcessId mail = loadFile("mail.json");
    activate(mail);
    simulated.raiseWindow(node(mail, "viewer"));
    loop.runUntilIdle();
    EXPECT_EQ(focusedElement(), named(mail, "viewer"));
    EXPECT_EQ(loop.blockingSleeps(), (std::vector<Duration>{10ms, 10ms}));  // main window, then focused window
    EXPECT_EQ(logLines("🪟 window focus did change"), 2u);
}

TEST_F(AXNotificationTest, MailKeepsItsFocusWhenAGroupTakesIt) {
    const ProcessId mail = loadFile("mail.json");
    activate(mail);
    simulated.focus(node(mail, "paragraph"));
    loop.runUntilIdle();
    EXPECT_EQ(focusedElement(), named(mail, "body"));
    EXPECT_EQ(logLines("Mail changed focus to AXGroup"), 1u);
}

TEST_F(AXNotificationTest, WordFocusingAContainerIsLookedAtAgainUpToThreeTimes) {
    const ProcessId word = loadFile("word-spelling.json");
    activate(word);
    simulated.focus(node(word, "scroll"));
    loop.runUntilIdle();
    EXPECT_EQ(focusedElement(), named(word, "scroll"));
    // Word keeps moving among its containers without telling.
    for (const char* next : {"split", "scroll", "split"}) {
        simulated.focus(node(word, next), false);
        loop.advance(500ms);
        EXPECT_EQ(focusedElement(), named(word, next));
    }
    const auto messages = logs.messages();
    std::vector<std::string> lines;
    for (const auto& message : messages)
        if (message.rfind("  - focused ", 0) == 0) lines.push_back(message);
    EXPECT_THAT(lines, ElementsAre("  - focused AXScrollArea > trying to access text areas, found 2",
                                   "  - focused AXScrollArea > retrying (3 left)",
                                   "  - focused AXSplitGroup > trying to access text areas, found 2",
                                   "  - focused AXSplitGroup > retrying (2 left)",
                                   "  - focused AXScrollArea > trying to access text areas, found 2",
                                   "  - focused AXScrollArea > retrying (1 left)",
                                   "  - focused AXSplitGroup > trying to access text areas, found 2",
                                   "  - focused AXSplitGroup > could not get text areas > recursion limit reached"));
    EXPECT_EQ(logLines("🎯 Word focused on ScrollArea or SplitGroup"), 4u);

    // Settled on the container: the next look stops early.
    simulated.focus(node(word, "body"));
    loop.runUntilIdle();
    simulated.focus(node(word, "scroll"));
    loop.advance(2s);
    EXPECT_EQ(logLines("retrying"), 4u);
}

TEST_F(AXNotificationTest, ValueChangesAreDeDuplicatedWhereApplicationsRepeatThem) {
    const ProcessId notes = loadFile("notes.json");
    const ProcessId slack = loadFile("slack.json");
    const ProcessId obsidian = loadApp(nlohmann::json::parse(R"({"bundleIdentifier": "md.obsidian", "windows": [
        {"id": "window", "children": [{"id": "note", "role": "AXTextArea", "value": "# Notes", "focused": true}]}]})"));
    const ProcessId textEdit = loadFile("textedit.json");
    struct Case {
        ProcessId pid;
        std::string element;
        int sameValueChanges;
    };
    for (const Case& c : std::vector<Case>{{slack, "composer", 0}, {notes, "cellD", 0}, {obsidian, "note", 0},
                                           {textEdit, "body", 1}}) {
        activate(c.pid);
        const NodeId element = node(c.pid, c.element);
        const std::u16string text = platform::foundation::toUtf16("changed " + c.element);
        simulated.setValue(element, text);
        loop.runUntilIdle();
        EXPECT_EQ(textChanges, 1) << c.element;
        textChanges = 0;
        simulated.setValue(element, text);  // announced again, the text as it was
        loop.runUntilIdle();
        EXPECT_EQ(textChanges, c.sameValueChanges) << c.element;
    }

    // Nothing focused: every change counts.
    monitor.clearFocus();
    textChanges = 0;
    dispatch(named(textEdit, "body"), "AXValueChanged");
    EXPECT_EQ(textChanges, 1);
}

TEST_F(AXNotificationTest, TheSelectedRangeIsReadAsARangeThroughTextMarkersOrNone) {
    const ProcessId textEdit = loadFile("textedit.json");
    activate(textEdit);
    simulated.setSelectedRange(node(textEdit, "body"), {6, 3});
    loop.runUntilIdle();
    EXPECT_EQ(monitor.selectedRange.get(), (platform::foundation::TextRange{6, 3}));

    const ProcessId mail = loadFile("mail.json");
    activate(mail);
    AccessibilityExtensions::setSelectedTextMarkerRange(named(mail, "body"), 9, 4);
    loop.runUntilIdle();
    EXPECT_EQ(monitor.selectedRange.get(), (platform::foundation::TextRange{9, 4}));

    dispatch(named(mail, "paragraph"), "AXSelectedTextChanged");  // a group has no selection
    EXPECT_EQ(monitor.selectedRange.get(), std::nullopt);
}

TEST_F(AXNotificationTest, SizeAndLayoutChangesOfTheEditor) {
    const ProcessId textEdit = loadFile("textedit.json");
    activate(textEdit);
    simulated.setFrame(node(textEdit, "body"), {104, 112, 320, 300});  // the application announces AXResized
    loop.advance(1s);                                                  // and the boundary watch sees it too
    EXPECT_EQ(sizeChanges, 2);
    EXPECT_THAT(delegate.names(), ElementsAre("onElementBoundsChanged"));

    simulated.announceLayoutChanged(node(textEdit, "body"));
    loop.runUntilIdle();
    EXPECT_EQ(sizeChanges, 3);

    // Without a delegate the size change is still told.
    events.setDelegate(nullptr);
    simulated.setFrame(node(textEdit, "body"), {104, 112, 320, 200});
    loop.advance(1s);
    EXPECT_EQ(sizeChanges, 5);
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(AXNotificationTest, ClicksAndDragsReDispatchWhatSomeApplicationsDoNotAnnounce) {
    monitor.handleClick();
    EXPECT_EQ(logLines("> no focus app or element"), 1u);

    const ProcessId whatsApp = loadFile("whatsapp.json");
    activate(whatsApp);
    monitor.handleClick();
    monitor.handleDragEnd();
    EXPECT_EQ(textChanges, 1);

    const ProcessId notes = loadFile("notes.json");
    activate(notes);
    simulated.setSelectedRange(node(notes, "cellD"), {0, 1});
    loop.runUntilIdle();
    ASSERT_EQ(monitor.selectedRange.get(), (platform::foundation::TextRange{0, 1}));
    // Notes moves its caret without telling; a click or a drag reads it again.
    simulated.setAttribute(node(notes, "cellD"), "AXValue", desktop::AttributeValue(u"dd"));
    monitor.selectedRange = std::nullopt;
    monitor.handleClick();
    EXPECT_EQ(monitor.selectedRange.get(), (platform::foundation::TextRange{0, 1}));
    monitor.selectedRange = std::nullopt;
    monitor.handleDragEnd();
    EXPECT_EQ(monitor.selectedRange.get(), (platform::foundation::TextRange{0, 1}));
    EXPECT_EQ(textChanges, 0);
}

TEST_F(AXNotificationTest, TheSyntheticFocusChangeNeedsAnObserverAndAFocusedElement) {
    monitor.triggerFocusChangeNotification();
    EXPECT_EQ(logLines("> no axAppNotificationsObserver"), 1u);
    const ProcessId textEdit = loadFile("textedit.json");
    activate(textEdit);
    simulated.clearFocus(textEdit);
    loop.runUntilIdle();
    monitor.triggerFocusChangeNotification();
    EXPECT_EQ(logLines("> no global focus element"), 1u);
}

}  // namespace
}  // namespace Scribora::testing
