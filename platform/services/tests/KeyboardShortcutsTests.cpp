#include "platform/services/KeyboardShortcuts.hpp"

#include "platform/foundation/UserDefaults.hpp"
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
    const KeyboardShortcut commandL{37, Flag::command | Flag::option | Flag::shift};
    const KeyboardShortcut controlOptionP{35, Flag::control | Flag::option};
};

TEST_F(KeyboardShortcutsTest, DefaultIsStoredOnlyWhileNothingIsStoredAndAClearedShortcutStaysCleared) {
    const KeyboardShortcuts::Name name("Editor", commandL);
    EXPECT_EQ(KeyboardShortcuts::getShortcut(name), commandL);
    // Kept in the application's own defaults.
    EXPECT_TRUE(foundation::UserDefaults::standard().object(KeyboardShortcuts::storageKey("Editor")));

    recorder.set(name, controlOptionP);
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), controlOptionP);

    recorder.clear(name);
    // A new launch creates the name again: the default does not come back.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), std::nullopt);

    ASSERT_EQ(recorder.changes().size(), 2u);
    EXPECT_EQ(recorder.changes()[0], (test_support::RecordingKeyboardShortcuts::Change{"Editor", controlOptionP}));
    EXPECT_EQ(recorder.changes()[1], (test_support::RecordingKeyboardShortcuts::Change{"Editor", std::nullopt}));

    // A name without default starts with none.
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Other")), std::nullopt);
}

TEST_F(KeyboardShortcutsTest, AnUnreadableStoredValueCountsAsNoShortcutAndKeepsTheDefaultOut) {
    foundation::UserDefaults::standard().set(KeyboardShortcuts::storageKey("Editor"), foundation::PropertyValue("junk"));
    EXPECT_EQ(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Name("Editor", commandL)), std::nullopt);
}

TEST_F(KeyboardShortcutsTest, TextFormHasTheModifierSymbolsInOrderThenTheKey) {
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
    KeyboardShortcuts::onKeyUp(name, [&] { ++pressed; });

    EXPECT_TRUE(recorder.press(name));
    EXPECT_EQ(pressed, 1);

    recorder.set(name, commandL);
    EXPECT_FALSE(KeyboardShortcuts::simulateKeyUp(controlOptionP));  // the old combination stops at once
    EXPECT_TRUE(KeyboardShortcuts::simulateKeyUp(commandL));
    EXPECT_EQ(pressed, 2);

    recorder.clear(name);
    EXPECT_FALSE(recorder.press(name));
    EXPECT_EQ(pressed, 2);
}

}  // namespace
}  // namespace platform::services
