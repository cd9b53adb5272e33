// Key presses posted on the desktop whose combination is a named global
// shortcut go to the shortcut's handlers, not to the frontmost application.
#include "platform/appkit/Application.hpp"
#include "platform/desktop/Desktop.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/runtime/TestLoop.hpp"
#include "platform/services/KeyboardShortcuts.hpp"
#include "testing/TemporaryHome.hpp"

#include <gmock/gmock.h>

namespace platform::desktop {
namespace {

using services::KeyboardShortcut;
using services::KeyboardShortcuts;
namespace Flag = services::ModifierFlag;

// Members are built in the order they are declared and destroyed in reverse, so the temporary home
// and the loop exist before the desktop and outlast it.
class GlobalShortcutTest : public ::testing::Test {
protected:
    GlobalShortcutTest() {
        appkit::Application::shared().resetForTesting();
        pid = loadFixture(desktop, nlohmann::json{
            {"bundleIdentifier", "com.example.editor"},
            {"windows", {{{"frame", {0, 0, 400, 300}},
                          {"children", {{{"id", "field"}, {"role", "AXTextArea"}, {"value", ""}, {"focused", true}}}}}}}});
    }
    // The handlers are registered statically and capture locals of the test body by reference.
    // Left in place, they would refer to variables that are gone by the next test.
    ~GlobalShortcutTest() override { KeyboardShortcuts::removeAllHandlers(); }

    test_support::TemporaryHome home;
    runtime::TestLoop loop;
    Desktop desktop;
    ProcessId pid = 0;
};

TEST_F(GlobalShortcutTest, ANamesCombinationRunsItsKeyDownHandlersAndReachesNoApplication) {
    // Both shortcuts use the same modifiers, so the key code alone tells them apart.
    const KeyboardShortcuts::Name paraphrase("Paraphrase", KeyboardShortcut{35, Flag::control | Flag::option});
    const KeyboardShortcuts::Name correct("Correct", KeyboardShortcut{8, Flag::control | Flag::option});
    std::vector<std::string> ran;
    KeyboardShortcuts::onKeyDown(paraphrase, [&] { ran.push_back("paraphrase down"); });
    KeyboardShortcuts::onKeyUp(paraphrase, [&] { ran.push_back("paraphrase up"); });
    KeyboardShortcuts::onKeyDown(correct, [&] { ran.push_back("correct down"); });

    EXPECT_TRUE(desktop.postKeyDown(35, Flag::control | Flag::option, "p").thisApplication);
    EXPECT_TRUE(desktop.postKeyUp(35, Flag::control | Flag::option, "p").thisApplication);
    EXPECT_TRUE(desktop.postKeyDown(8, Flag::control | Flag::option, "c").thisApplication);
    // Another modifier set is an ordinary key press of the frontmost application.
    EXPECT_EQ(desktop.postKeyDown(35, Flag::control, "p"), (Desktop::InputRecipient{false, pid}));
    // The recipient is known as soon as a key is posted, but the handlers are checked after the
    // loop has drained, so they may also be run from it.
    loop.runUntilIdle();

    // No key-up was posted for the second shortcut, and the press with control alone leaves no
    // trace here.
    EXPECT_THAT(ran, ::testing::ElementsAre("paraphrase down", "paraphrase up", "correct down"));
}

}  // namespace
}  // namespace platform::desktop
