// The Shortcuts tab: its two rows, a subtitle that wraps, and what recording
// or clearing a combination stores, sends and updates, also across a restart.

#include "Scribora/settings-window/ShortcutNames.hpp"
#include "Scribora/settings-window/ShortcutsSettingsView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/services/ShortcutRecorder.hpp"
#include "platform/ui/Host.hpp"
#include "testing/RecordingKeyboardShortcuts.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::services::KeyboardShortcut;
using platform::services::KeyboardShortcuts;
using platform::services::ShortcutRecorder;
namespace Flag = platform::services::ModifierFlag;

// These tests show the shortcut recorders in a ViewHost and drive them by taps and simulated key
// presses. A change made in a recorder is followed to the KeyboardShortcuts registry, to the
// shortcut_changed event and to the user property count. Handlers are registered through
// KeyboardShortcuts as the application would do it, so a simulated press shows which combination
// is live. One test leaves the tab aside and lays out a single recorder row to measure its
// subtitle.
class ShortcutsTabTest : public SettingsTabsTest {
protected:
    // As a member it is built after the base constructor has put the shared defaults in place, and
    // it is destroyed before the base's destructor runs.
    test_support::RecordingKeyboardShortcuts shortcuts;
};

TEST_F(ShortcutsTabTest, TwoRowsParaphrasingFirstAndTheEditorShortcutIsNotOffered) {
    ui::ViewHost host([] { return ui::View(ShortcutsSettingsView{}); }, {480, 400});
    const auto paraphrasing = host.find(ShortcutRecorder::identifier(ShortcutNames::paraphrasingOpen()));
    const auto correction = host.find(ShortcutRecorder::identifier(ShortcutNames::correctionOpen()));
    ASSERT_TRUE(paraphrasing && correction);
    // Vertical positions grow downwards here, so the whole first row lies above the second.
    EXPECT_LT(paraphrasing->frame.maxY(), correction->frame.minY());
    EXPECT_EQ(paraphrasing->value, "⌃⌥P");
    EXPECT_EQ(correction->value, "⌃⌥C");
    // The editor shortcut has a name but no row. The count of two labels below rules out a further
    // row under another identifier.
    EXPECT_FALSE(host.find(ShortcutRecorder::identifier(ShortcutNames::openInEditor())));
    EXPECT_EQ(host.findAll(ui::Query::byIdentifier("PreferencesRowLabel")).size(), 2u);
    EXPECT_TRUE(host.findText("Rephrase the selected sentence."));
}

TEST_F(ShortcutsTabTest, ALongSubtitleWrapsAndPushesWhatFollowsDown) {
    const auto subtitled = [](std::string subtitle) {
        // The subtitle is captured by copy, because the host calls the builder after this function
        // has returned.
        return [subtitle] {
            return ui::View(ui::VStack(ui::HorizontalAlignment::leading, 0,
                                       {ShortcutRecorderView{ShortcutNames::paraphrasingOpen(), subtitle, nullptr},
                                        ui::Text("next").accessibilityIdentifier("ShortcutsTabNextRow")}))
                .frame(200, std::nullopt, ui::Alignment::topLeading());
        };
    };
    std::string words;
    // Twelve times fifteen characters makes 180, which cannot fit on a few lines at a width of
    // 200.
    for (int i = 0; i < 12; ++i) words += "wrapping words ";
    ui::ViewHost shortHost(subtitled("One line."), {200, 400});
    ui::ViewHost longHost(subtitled(words), {200, 400});
    const auto shortSubtitle = shortHost.find("ShortcutRecorderSubtitle");
    const auto longSubtitle = longHost.find("ShortcutRecorderSubtitle");
    ASSERT_TRUE(shortSubtitle && longSubtitle);
    // More than three times the height of the one-line subtitle means that the text really took
    // several lines.
    EXPECT_GT(longSubtitle->frame.height, 3 * shortSubtitle->frame.height) << "wrapped, never truncated";
    EXPECT_LE(longSubtitle->frame.width, 200);
    EXPECT_GE(longHost.find("ShortcutsTabNextRow")->frame.minY(), longSubtitle->frame.maxY());
}

TEST_F(ShortcutsTabTest, ClearingSendsEmptyUpdatesThePropertiesAndStaysClearedAfterARestart) {
    ui::ViewHost host([] { return ui::View(ShortcutsSettingsView{}); }, {480, 400});
    // The clear button's identifier is the recorder's own with ".clear" added.
    const std::string clear = ShortcutRecorder::identifier(ShortcutNames::paraphrasingOpen()) + ".clear";
    ASSERT_TRUE(host.find(clear)->tap());

    const auto events = tracker->events();
    // Exactly one event, checked fatally because the first is taken by index below.
    ASSERT_EQ(events.size(), 1u);
    const auto& event = events[0];
    EXPECT_EQ(event.event, TrackerEvent::shortcut_changed);
    EXPECT_EQ(event.context, TrackerEventContext::settings);
    EXPECT_FALSE(event.onlyOnce);
    EXPECT_EQ(event.type, TrackerEventType::user);
    EXPECT_FALSE(event.appID);
    EXPECT_FALSE(event.value);
    // A removed combination is sent as the word "empty", so the key_combination property is there
    // in either case.
    EXPECT_EQ(event.properties, (Tracker::Properties{{"shortcut_name", "Paraphrasing_Open"}, {"key_combination", "empty"}}));
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
    // The next start makes the name again from the same defaults and
    // registers its handler: the default does not come back.
    const KeyboardShortcut controlOptionP{35, Flag::control | Flag::option};
    // Handlers live in the process and would not survive a restart, while the defaults do, so just
    // the handlers are dropped.
    KeyboardShortcuts::removeAllHandlers();
    int paraphrased = 0;
    const KeyboardShortcuts::Name again("Paraphrasing_Open", controlOptionP);
    KeyboardShortcuts::onKeyDown(again, [&] { ++paraphrased; });
    // The name is made with Control-Option-P as its default again, but the stored clearing wins,
    // so there is no shortcut.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(again), std::nullopt);
    // False means that no handler took the press, and the counter below stays at 0.
    EXPECT_FALSE(KeyboardShortcuts::simulateKeyDown(controlOptionP));
    EXPECT_EQ(paraphrased, 0);
}

TEST_F(ShortcutsTabTest, RecordingSendsTheTextFormAndOnlyTheNewCombinationRunsTheHandler) {
    int corrections = 0;
    // Registered before the recording, so this same handler has to follow the shortcut to its new
    // combination without being registered again.
    KeyboardShortcuts::onKeyDown(ShortcutNames::correctionOpen(), [&] { ++corrections; });
    ui::ViewHost host([] { return ui::View(ShortcutsSettingsView{}); }, {480, 400});
    // The tap starts recording, so the next key down is taken as the new combination and not as a
    // press.
    ASSERT_TRUE(host.find(ShortcutRecorder::identifier(ShortcutNames::correctionOpen()))->tap());
    const KeyboardShortcut controlOptionK{40, Flag::control | Flag::option};
    KeyboardShortcuts::simulateKeyDown(controlOptionK);
    KeyboardShortcuts::simulateKeyUp(controlOptionK);

    ASSERT_EQ(eventNames(), std::vector<std::string>{"shortcut_changed"});
    EXPECT_EQ(tracker->events()[0].properties,
              (Tracker::Properties{{"shortcut_name", "Correction_Open"}, {"key_combination", "⌃⌥K"}}));
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
    EXPECT_EQ(host.find(ShortcutRecorder::identifier(ShortcutNames::correctionOpen()))->value, "⌃⌥K");
    EXPECT_EQ(corrections, 0) << "recording is no press";
    // Key 8 with the same modifiers is Control-Option-C, the combination the row showed before the
    // recording.
    EXPECT_FALSE(KeyboardShortcuts::simulateKeyDown(KeyboardShortcut{8, Flag::control | Flag::option})) << "the old one";
    // Presses whatever the name stands for now, and the counter goes from 0 to 1.
    EXPECT_TRUE(shortcuts.press(ShortcutNames::correctionOpen()));
    EXPECT_EQ(corrections, 1);
}

}  // namespace
}  // namespace Scribora::testing
