// The two global shortcuts pressed with their default combinations through
// the simulated desktop's input, over an editor the real engine checked:
// only a selection in an application that is neither blocked nor excluded
// makes them act and send `executed_shortcut`.

#include "Scribora/app-shell/application/ShortcutHandlers.hpp"
#include "Scribora/checking/tests/CheckingPipelineFixture.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/Workspace.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/RecordingKeyboardShortcuts.hpp"
#include "testing/ScriptedLanguageRecognizer.hpp"
#include "testing/system/RecordingTracker.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace Flag = platform::services::ModifierFlag;

// The text holds two faults, "an test" and "the the". "an" takes up offsets 8 to 10 and the first
// "the" starts at 19, so a caret at 9 can only mean the first fault. Changing the wording means
// recounting every offset used below.
constexpr const char16_t* kShortcutSentence = u"This is an test of the the checker.";
constexpr std::int64_t kCaretInAn = 9;  // between "a" and "n"

// Every test starts with the editor in front and focused, its text already checked and the caret
// inside "an". The scoped members are built before the constructor body runs, so the tracker, the
// recognizer and the shortcut recorder are in place when the handlers are registered.
class ShortcutGateTest : public CheckingPipelineTest {
protected:
    ShortcutGateTest() {
        // Another test's settings window may have left this application in
        // front, and made the shared monitor on a loop that never ran its start-up.
        platform::appkit::Application::shared().resetForTesting();
        // The simulated desktop must switch first, because the next statement reads the frontmost
        // application back from the workspace and hands it to the monitor.
        simulated.activate(pid);
        AXMonitor::shared().updateActiveApp(platform::appkit::Workspace::shared().frontmostApplication(), 0);
        registerShortcutHandlers();
        // The language answer has to be ready before the text is set, since setting the text is
        // what leads to a check.
        recognizer->answer({{"en", 0.95}});
        focusOn("editor");
        simulated.setValue(node("editor"), kShortcutSentence);
        // Time moves on and the loop is drained so that the check of the new text is finished
        // before a test begins. The tests rely on its proposals being there.
        loop.advance(1s);
        loop.runUntilIdle();
        // A range of length 0 is a plain caret. It still counts as a selection for the gate: the
        // correction test presses its shortcut with nothing more than this.
        simulated.setSelectedRange(node("editor"), {kCaretInAn, 0});
        loop.runUntilIdle();
    }

    // The combination pressed as a keyboard does, then the main loop's later passes.
    void press(std::uint16_t keyCode, const std::string& characters) {
        simulated.postKeyDown(keyCode, Flag::control | Flag::option, characters);
        simulated.postKeyUp(keyCode, Flag::control | Flag::option, characters);
        loop.runUntilIdle();
    }
    void pressParaphrasing() { press(35, "p"); }
    void pressCorrection() { press(8, "c"); }

    // Filters by event, so whatever else focusing and checking may have sent does not disturb the
    // counts. It returns copies, in the order they were recorded.
    std::vector<test_support::RecordingTracker::TrackedEvent> executedShortcuts() const {
        std::vector<test_support::RecordingTracker::TrackedEvent> found;
        for (const auto& tracked : tracker->events()) {
            if (tracked.event == TrackerEvent::executed_shortcut) found.push_back(tracked);
        }
        return found;
    }
    // Refers to the live shared state, so read it again after each press; a pointer taken from an
    // open card does not outlive that card.
    static const ProposalCardState::ActiveProposal& activeCard() { return ProposalCardState::shared().activeProposal.get(); }

    test_support::LoopbackServer server;
    // Must stay below the server, whose address it needs while being constructed. Destruction runs
    // in reverse, so the override ends before the server goes away.
    SRNetworking::BackendHosts::Override hosts{SRNetworking::BackendHosts::allAt(server.url("/"))};
    test_support::ScopedTracker tracker;
    test_support::ScopedLanguageRecognizer recognizer;
    test_support::RecordingKeyboardShortcuts shortcuts;
};

// One way to close the gate. The name becomes the test's suffix, so it must be unique within the
// suite and made of characters allowed in a test name.
struct ShortcutGateCase {
    const char* name;
    void (*prepare)(ShortcutGateTest&);
};

class ShortcutGateStopsTest : public ShortcutGateTest, public ::testing::WithParamInterface<ShortcutGateCase> {
public:
    static void withoutFocus(ShortcutGateTest&) { AXMonitor::shared().focus.set(std::nullopt); }
    static void blocked(ShortcutGateTest&) { SettingsStore::shared().setBlockedApps(std::vector<std::string>{kEditorApp}); }
    static void excluded(ShortcutGateTest& test) {
        // C++ lets a derived class reach protected members of its base only through its own type,
        // hence the cast. It holds because the parameterized test passes itself.
        auto& self = static_cast<ShortcutGateStopsTest&>(test);
        // The node stays the same and only the application identifier differs, so the exclusion
        // alone has to stop the shortcuts.
        AXMonitor::shared().focus.set(self.focusRecord("editor", "com.microsoft.Excel"));
    }
    static void withoutSelection(ShortcutGateTest& test) {
        auto& self = static_cast<ShortcutGateStopsTest&>(test);
        // The attribute yields no value at all, unlike the empty range at a caret, which lets the
        // shortcuts through.
        self.simulated.injectFault(self.node("editor"), "AXSelectedTextRange",
                                   platform::desktop::Fault{platform::desktop::FaultKind::noValue, std::nullopt});
    }
};

TEST_P(ShortcutGateStopsTest, NeitherShortcutActsNorSendsAnything) {
    // Without a proposal the correction shortcut would have nothing to open, and the test could
    // pass without the gate doing anything.
    ASSERT_FALSE(proposals().empty()) << "the editor was checked";
    GetParam().prepare(*this);
    pressParaphrasing();
    // Checked between the presses as well as after them, since a second press could hide a card
    // that the first one opened.
    EXPECT_TRUE(activeCard().isNone());
    pressCorrection();
    EXPECT_TRUE(activeCard().isNone());
    EXPECT_TRUE(executedShortcuts().empty());
    EXPECT_EQ(simulated.text(node("editor")), kShortcutSentence) << "nothing typed into the editor";
}

INSTANTIATE_TEST_SUITE_P(, ShortcutGateStopsTest,
                         ::testing::Values(ShortcutGateCase{"NoFocus", &ShortcutGateStopsTest::withoutFocus},
                                           ShortcutGateCase{"BlockedApplication", &ShortcutGateStopsTest::blocked},
                                           ShortcutGateCase{"ExcludedApplication", &ShortcutGateStopsTest::excluded},
                                           ShortcutGateCase{"NoSelection", &ShortcutGateStopsTest::withoutSelection}),
                         [](const ::testing::TestParamInfo<ShortcutGateCase>& info) { return std::string(info.param.name); });

TEST_F(ShortcutGateTest, ParaphrasingOpensTheToolboxForTheSelectionAndSaysSoOnce) {
    simulated.setSelectedRange(node("editor"), {0, 7});  // "This is"
    // Lets the new selection reach the application before the key press asks for it.
    loop.runUntilIdle();
    pressParaphrasing();
    EXPECT_TRUE(std::holds_alternative<ProposalCardState::ActiveProposal::CoreToolsMenu>(activeCard().value()));

    const auto events = executedShortcuts();
    // Stops the test here when the count is off, because the lines below index the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].context, TrackerEventContext::lifecycle);
    EXPECT_FALSE(events[0].onlyOnce);
    EXPECT_EQ(events[0].type, TrackerEventType::user);
    EXPECT_EQ(events[0].appID, kEditorApp) << "the frontmost application";
    EXPECT_FALSE(events[0].value);
    EXPECT_EQ(events[0].properties, (Tracker::Properties{{"shortcut_name", "Paraphrasing_Open"}}));
    EXPECT_EQ(simulated.text(node("editor")), kShortcutSentence);
}

// The correction shortcut is a toggle, and the closing press is reported just like the opening
// one: two presses give two events with the same name.
TEST_F(ShortcutGateTest, CorrectionOpensTheCardOfTheMistakeAtTheCaretAndASecondPressClosesIt) {
    pressCorrection();
    const auto* shown = activeCard().correctionProposal();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "an");

    pressCorrection();
    EXPECT_TRUE(activeCard().isNone());
    const auto events = executedShortcuts();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) {
        EXPECT_EQ(event.properties, (Tracker::Properties{{"shortcut_name", "Correction_Open"}}));
        EXPECT_EQ(event.appID, kEditorApp);
    }
    EXPECT_EQ(simulated.text(node("editor")), kShortcutSentence) << "Control-Option-C typed no \"c\"";
}

}  // namespace
}  // namespace Scribora::testing
