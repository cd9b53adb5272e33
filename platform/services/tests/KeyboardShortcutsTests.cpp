/*
 * Checks global keyboard shortcuts in two layers: the stored shortcut of a name with its handlers,
 * and the control in which a user records a new one. Shortcuts live in the application's defaults,
 * which each test gets afresh with its temporary home. Key events are simulated, and the
 * simulating call returns whether a handler took the key. The control tests send the same events.
 * While a name is being recorded they go to the recording and not to the handlers.
 */
#include "platform/services/KeyboardShortcuts.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/services/ShortcutRecorder.hpp"
#include "platform/ui/Host.hpp"
#include "testing/RecordingKeyboardShortcuts.hpp"
#include "testing/TemporaryHome.hpp"

#include <gtest/gtest.h>

namespace platform::services {
namespace {

namespace Flag = ModifierFlag;

class KeyboardShortcutsTest : public ::testing::Test {
protected:
    test_support::TemporaryHome home;
    test_support::RecordingKeyboardShortcuts recorder;
    // Key codes stand for keys, not characters. The text test below shows 37 as L and 35 as P.
    const KeyboardShortcut commandL{37, Flag::command | Flag::option | Flag::shift};
    const KeyboardShortcut controlOptionP{35, Flag::control | Flag::option};
};

TEST_F(KeyboardShortcutsTest, DefaultIsStoredOnlyWhileNothingIsStoredAndAClearedShortcutStaysCleared) {
    const KeyboardShortcuts::Name name("Editor", commandL);
    EXPECT_EQ(KeyboardShortcuts::getShortcut(name), commandL);
    // Kept in the application's own defaults.
    EXPECT_TRUE(foundation::UserDefaults::standard().object(KeyboardShortcuts::storageKey("Editor")));

    recorder.set(name, controlOptionP);
    // Making the name again with its default must not overwrite what the user has set.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), controlOptionP);

    recorder.clear(name);
    // A new launch creates the name again: the default does not come back.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), std::nullopt);

    // One change for the set and one for the clear. Storing the default when the name was made is
    // not among them.
    ASSERT_EQ(recorder.changes().size(), 2u);
    EXPECT_EQ(recorder.changes()[0], (test_support::RecordingKeyboardShortcuts::Change{"Editor", controlOptionP}));
    EXPECT_EQ(recorder.changes()[1], (test_support::RecordingKeyboardShortcuts::Change{"Editor", std::nullopt}));

    // A name without default starts with none.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Other")), std::nullopt);
}

TEST_F(KeyboardShortcutsTest, AnUnreadableStoredValueCountsAsNoShortcutAndKeepsTheDefaultOut) {
    // Written before the name exists. The value is useless but present, so the rule that a default
    // goes in only where nothing is stored keeps it out.
    foundation::UserDefaults::standard().set(KeyboardShortcuts::storageKey("Editor"), foundation::PropertyValue("junk"));
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), std::nullopt);
}

TEST_F(KeyboardShortcutsTest, TextFormHasTheModifierSymbolsInOrderThenTheKey) {
    // The symbols follow a fixed order and not the order in which the flags are combined: command,
    // option, shift prints as ⌥⇧⌘. A key code without a known name has no text at all, whatever
    // its modifiers.
    const std::vector<std::pair<KeyboardShortcut, std::optional<std::string>>> cases = {
        {commandL, "⌥⇧⌘L"},
        {controlOptionP, "⌃⌥P"},
        {{8, Flag::control | Flag::option}, "⌃⌥C"},
        {{49, 0}, "Space"},
        {{0x7FFF, Flag::command}, std::nullopt},
    };
    for (const auto& [shortcut, text] : cases) {
        SCOPED_TRACE(shortcut.keyCode);
        EXPECT_EQ(shortcut.description(), text);
    }
}

TEST_F(KeyboardShortcutsTest, KeyUpRunsTheHandlerOfTheCurrentCombinationOnly) {
    const KeyboardShortcuts::Name name("Paraphrase", controlOptionP);
    int pressed = 0;
    int downs = 0;
    KeyboardShortcuts::onKeyUp(name, [&] { ++pressed; });
    KeyboardShortcuts::onKeyDown(name, [&] { ++downs; });

    EXPECT_TRUE(recorder.press(name));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(downs, 1) << "a press is a key-down, then a key-up";

    recorder.set(name, commandL);
    // False means that no handler ran, so the count may only rise by one in these two lines.
    EXPECT_FALSE(KeyboardShortcuts::simulateKeyUp(controlOptionP));  // the old combination stops at once
    EXPECT_TRUE(KeyboardShortcuts::simulateKeyUp(commandL));
    EXPECT_EQ(pressed, 2);

    recorder.clear(name);
    // With no shortcut left there is no key to press for this name.
    EXPECT_FALSE(recorder.press(name));
    EXPECT_EQ(pressed, 2);

    // Unlike a clear, which leaves the name without a shortcut, a reset returns to the default.
    // The handlers registered at the start still apply.
    KeyboardShortcuts::reset(name);
    EXPECT_TRUE(KeyboardShortcuts::simulateKeyUp(controlOptionP)) << "a reset brings the default back at once";
    EXPECT_EQ(pressed, 3);
}

TEST_F(KeyboardShortcutsTest, AFreshDefaultsDomainGetsTheDefaultOfANameMadeEarlier) {
    const KeyboardShortcuts::Name name("Editor", commandL);
    // Only the first home records the clear. The name is not made again after the switch, so its
    // default has to reach the new defaults without the constructor running.
    recorder.clear(name);
    test_support::TemporaryHome nextRun;  // another user's defaults, same process
    EXPECT_EQ(KeyboardShortcuts::getShortcut(name), commandL);
}

// The recorder control hosted at its own size, and the keys a user presses at it.
class ShortcutRecorderTest : public KeyboardShortcutsTest {
protected:
    // Both handlers raise the same counter, so one full press counts two and a stray release alone
    // would show as one.
    ShortcutRecorderTest() {
        KeyboardShortcuts::onKeyDown(paraphrase, [this] { ++paraphrased; });
        KeyboardShortcuts::onKeyUp(paraphrase, [this] { ++paraphrased; });
    }
    // The name is captured by value because the closure outlives this call. It also holds the
    // fixture, so a host must not outlive the test.
    ui::ViewHost hosted(const KeyboardShortcuts::Name& name) {
        return ui::ViewHost(
            [this, name] {
                return ui::View(ShortcutRecorder{name, [this](const std::optional<KeyboardShortcut>& shortcut) {
                                                     reported.push_back(shortcut);
                                                 }});
            },
            {ShortcutRecorder::kWidth, ShortcutRecorder::kHeight});
    }
    // The control must be on screen, since the result of the search is used unchecked.
    static std::string shown(ui::ViewHost& host, const KeyboardShortcuts::Name& name) {
        return host.find(ShortcutRecorder::identifier(name))->value;
    }
    // A key as the desktop posts it: down, then up.
    static void type(KeyboardShortcut key) {
        KeyboardShortcuts::simulateKeyDown(key);
        KeyboardShortcuts::simulateKeyUp(key);
    }

    const KeyboardShortcuts::Name paraphrase{"Paraphrase", controlOptionP};
    const KeyboardShortcuts::Name correct{"Correct", KeyboardShortcut{8, Flag::control | Flag::option}};
    const KeyboardShortcut controlOptionK{40, Flag::control | Flag::option};
    int paraphrased = 0;
    std::vector<std::optional<KeyboardShortcut>> reported;
};

TEST_F(ShortcutRecorderTest, AClickRecordsTheNextKeyWithAModifierAndEveryControlRedraws) {
    auto first = hosted(paraphrase);
    auto second = hosted(paraphrase);
    EXPECT_EQ(shown(first, paraphrase), "⌃⌥P");

    ASSERT_TRUE(first.find(ShortcutRecorder::identifier(paraphrase))->tap());
    EXPECT_EQ(shown(first, paraphrase), "Press Shortcut");
    // A refused key does not end the recording, so all three keys below go to one tap.
    type({0, 0});               // a plain key is no shortcut
    type({0, Flag::shift});     // nor one with Shift alone
    type(controlOptionP);       // reaches the recording, not the handlers
    EXPECT_EQ(paraphrased, 0);
    // Recording the combination the name already has is still reported.
    EXPECT_EQ(reported, (std::vector<std::optional<KeyboardShortcut>>{controlOptionP}));

    // The accepted key ended the first recording, so a new one needs another tap.
    ASSERT_TRUE(first.find(ShortcutRecorder::identifier(paraphrase))->tap());
    type(controlOptionK);
    EXPECT_EQ(paraphrased, 0) << "the recorded key's own release runs nothing";
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrase), controlOptionK);
    EXPECT_EQ(shown(first, paraphrase), "⌃⌥K");
    // The second control was never tapped. It has to redraw from the stored shortcut.
    EXPECT_EQ(shown(second, paraphrase), "⌃⌥K");
    // The first change is the unchanged combination recorded above, which counts too.
    ASSERT_EQ(recorder.changes().size(), 2u);
    EXPECT_EQ(recorder.changes()[1], (test_support::RecordingKeyboardShortcuts::Change{"Paraphrase", controlOptionK}));

    type(controlOptionP);
    EXPECT_EQ(paraphrased, 0) << "the old combination stopped";
    type(controlOptionK);
    // One for the key going down and one for its release.
    EXPECT_EQ(paraphrased, 2);
}

TEST_F(ShortcutRecorderTest, EscapeCancelsAndTheClearButtonLeavesThePrompt) {
    auto host = hosted(paraphrase);
    ASSERT_TRUE(host.find(ShortcutRecorder::identifier(paraphrase))->tap());
    // This key has no modifier, yet it ends the recording where another plain key would be passed
    // over.
    type({53, 0});
    EXPECT_EQ(KeyboardShortcuts::recordingName(), std::nullopt);
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrase), controlOptionP);
    EXPECT_EQ(shown(host, paraphrase), "⌃⌥P");
    EXPECT_TRUE(reported.empty());

    // The clear button is an element of its own, found by the control's identifier with a suffix.
    // It is there only while a shortcut is set.
    ASSERT_TRUE(host.find(ShortcutRecorder::identifier(paraphrase) + ".clear")->tap());
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrase), std::nullopt);
    EXPECT_EQ(shown(host, paraphrase), "Record Shortcut");
    EXPECT_FALSE(host.find(ShortcutRecorder::identifier(paraphrase) + ".clear"));
    EXPECT_EQ(reported, (std::vector<std::optional<KeyboardShortcut>>{std::nullopt}));
    type(controlOptionP);
    EXPECT_EQ(paraphrased, 0);
}

TEST_F(ShortcutRecorderTest, AFunctionKeyAloneIsACombinationAndRecordingAnotherNameEndsTheFirst) {
    auto host = hosted(paraphrase);
    auto other = hosted(correct);
    ASSERT_TRUE(host.find(ShortcutRecorder::identifier(paraphrase))->tap());
    // Only one name records at a time, so this tap ends the first recording and the first control
    // shows its old shortcut again.
    ASSERT_TRUE(other.find(ShortcutRecorder::identifier(correct))->tap());
    EXPECT_EQ(shown(host, paraphrase), "⌃⌥P");
    // Function keys need no modifier, unlike the plain key refused in the first recorder test.
    type({96, 0});  // F5
    EXPECT_EQ(KeyboardShortcuts::getShortcut(correct), (KeyboardShortcut{96, 0}));
    EXPECT_EQ(KeyboardShortcuts::getShortcut(paraphrase), controlOptionP);
    EXPECT_EQ(shown(other, correct), "F5");
}

}  // namespace
}  // namespace platform::services
