/*
 * Installs the app's commands into a simulated main menu and checks where they sit, which keys
 * reach them, and what they do. A command is triggered by a posted key event, by a key equivalent
 * or by its menu path, and its effect is read from the histories of the settings, editor, file
 * panel and pasteboard. Apart from Help, whose result is checked without running the loop, the
 * tests run the loop first, because the work is done on a later turn. The log also serves as
 * evidence, so the order of steps matters where lines are counted.
 */
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/app-shell/application/MainMenuCommands.hpp"
#include "Scribora/app-shell/application/tests/EntryTestEnvironment.hpp"
#include "platform/appkit/ApplicationEntry.hpp"
#include "platform/appkit/FilePanel.hpp"
#include "platform/appkit/Pasteboard.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/appkit/Menu.hpp"

#include <gmock/gmock.h>

#include <functional>

namespace Scribora::testing {
namespace {

using ::testing::ElementsAre;
using platform::appkit::Application;
using platform::appkit::KeyModifiers;
constexpr auto kCommand = KeyModifiers::command;
constexpr auto kPlainPaste = KeyModifiers::command | KeyModifiers::option | KeyModifiers::shift;

class MainMenuCommandsTest : public EntryTest {
protected:
    // Without an installed scene there is no main menu with these commands, and the helpers below
    // look into it without a check.
    MainMenuCommandsTest() {
        platform::appkit::installScene(platform::appkit::SettingsScene{platform::ui::EmptyView(), {}}.withCommands(
            MainMenuCommands{SettingsController::shared()}));
    }
    // Asks the application again on each call instead of keeping a reference, since installing a
    // scene may change the main menu.
    platform::appkit::Menu& menu() { return *Application::shared().mainMenu(); }
    // Lists a submenu in order with separators as a dash, so one comparison covers the items,
    // their order and their grouping. The submenu has to exist.
    std::vector<std::string> titles(const std::string& submenu) {
        std::vector<std::string> out;
        for (const auto& item : menu().item(submenu)->submenu->items())
            out.push_back(item->isSeparatorItem() ? "-" : item->title);
        return out;
    }
};

TEST_F(MainMenuCommandsTest, SixCommandsSitInTheirGroups) {
    struct Case {
        std::vector<std::string> path;
        std::string group;
        std::string key;
        std::uint64_t modifiers;
    };
    // Items are looked up by submenu and title together, because the same title string appears
    // under both File and Edit. The group is compared with the item's identifier.
    const std::vector<Case> cases{
        {{"Scribora", Strings::MainMenuSettings()}, "appSettings", ",", kCommand},
        {{"File", Strings::MainMenuNew()}, "newItem", "n", kCommand},
        {{"Edit", Strings::MainMenuNew()}, "pasteboard", "v", kPlainPaste},
        {{"File", Strings::MainMenuOpen()}, "importExport", "o", kCommand},
        {{"Edit", Strings::MainMenuFind()}, "textEditing", "f", kCommand},
        {{"Help", Strings::MainMenuHelp()}, "help", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.back() + " in " + c.path.front());
        auto* item = menu().item(c.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->identifier, c.group);
        EXPECT_EQ(item->keyEquivalent, c.key);
        // Help has no key equivalent, so its modifier mask has no effect and is not compared.
        if (!c.key.empty()) {
            EXPECT_EQ(item->keyEquivalentModifierMask, c.modifiers);
        }
        EXPECT_TRUE(item->isEnabled);
    }
    // Paste as plain text right after the standard pasteboard items; the
    // standard New and Help items are gone.
    EXPECT_THAT(titles("Edit"), ElementsAre("Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete", "Select All",
                                            Strings::MainMenuNew(), "-", Strings::MainMenuFind(), "Find…", "Find Next"));
    EXPECT_THAT(titles("File"), ElementsAre(Strings::MainMenuNew(), "-", "Close", "-", Strings::MainMenuOpen()));
    EXPECT_THAT(titles("Help"), ElementsAre(Strings::MainMenuHelp()));
}

TEST_F(MainMenuCommandsTest, KeyEquivalentsReachTheirActionsOnALaterTurn) {
    auto& editor = EditorController::shared();
    // The done check is a function because it has to look at the state after the key was posted
    // and the loop has run, not when the table is built.
    struct Case {
        std::string name;
        std::string characters;
        std::uint64_t modifiers;
        std::function<bool()> done;
    };
    const std::vector<Case> cases{
        {"settings", ",", kCommand,
         [] { return SettingsController::shared().requestedTabs() == std::vector{SettingsTab::general}; }},
        {"new", "n", kCommand, [&] { return editor.openRequests().size() == 1; }},
        // The pasteboard's characters go out through a Command-V.
        {"paste as plain text", "V", kPlainPaste,
         [] {
             const auto posted = platform::desktop::EventPosting::posted();
             return platform::appkit::Pasteboard::general().string() == "bold words" && !posted.empty() &&
                    posted.front().keyCode == 9;
         }},
        {"open", "o", kCommand,
         [&] { return editor.hasInitializedView && platform::appkit::FilePanel::history().size() == 1; }},
    };
    Application::shared().activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from scratch, with histories and pasteboard emptied. That lets the
        // checks ask for exact counts, such as one editor request or one file panel, whatever the
        // cases before it did. The scene is then installed again so that the key finds its menu
        // item.
        reset();
        platform::desktop::EventPosting::resetForTesting();
        platform::appkit::FilePanel::resetForTesting();
        platform::appkit::Pasteboard::general().clearContents();
        // Only HTML is put on the pasteboard. The paste case passes if the plain string afterwards
        // is "bold words", without the tags.
        platform::appkit::Pasteboard::general().setString("<p><b>bold</b> words</p>", platform::appkit::PasteboardType::html);
        Application::shared().activate();
        platform::appkit::installScene(platform::appkit::SettingsScene{platform::ui::EmptyView(), {}}.withCommands(
            MainMenuCommands{SettingsController::shared()}));
        // The key goes in as a simulated key press and not through the menu, so the test also
        // covers that the event is delivered to this application.
        EXPECT_TRUE(simulated.postKeyDown(0, c.modifiers, c.characters).thisApplication);
        loop.runUntilIdle();
        EXPECT_TRUE(c.done());
    }
    // Only the editor controller's own line; the window Open built stays hidden.
    EXPECT_TRUE(logs.contains("> called even though editor is not available in current target"));
    EXPECT_FALSE(editor.editorWindow->isVisible());
}

TEST_F(MainMenuCommandsTest, ActionsReturnBeforeTheirWorkAndFindNeedsAWebView) {
    auto& editor = EditorController::shared();
    // Before Open has built the editor's web view Find sends nothing and logs nothing.
    const auto linesBefore = logs.messages().size();
    ASSERT_TRUE(Application::shared().performKeyEquivalent("f", kCommand));
    loop.runUntilIdle();
    EXPECT_EQ(logs.messages().size(), linesBefore);

    platform::appkit::FilePanel::resetForTesting();
    ASSERT_TRUE(menu().performItem({"Scribora", Strings::MainMenuSettings()}));
    ASSERT_TRUE(menu().performItem({"File", Strings::MainMenuOpen()}));
    // Both menu items have returned, but nothing has happened yet. The same values are checked
    // again after the loop has run, which shows that the work was put off and not lost.
    EXPECT_TRUE(SettingsController::shared().requestedTabs().empty());
    EXPECT_FALSE(editor.hasInitializedView);
    loop.runUntilIdle();
    EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(SettingsTab::general));
    EXPECT_TRUE(editor.hasInitializedView);
    EXPECT_EQ(platform::appkit::FilePanel::history().size(), 1u);

    // Now the editor's web view exists and Find reaches its page.
    ASSERT_TRUE(Application::shared().performKeyEquivalent("f", kCommand));
    loop.runUntilIdle();
    std::size_t sent = 0;
    for (const auto& entry : logs.entries()) {
        // Adds 1 for an entry that has both the editor view's category and the message pattern,
        // and 0 otherwise. The expected total is 1, for the second Find; the first came before the
        // web view existed.
        sent += entry.category == "EditorViewController" && entry.message.find("> \n") != std::string::npos;
    }
    EXPECT_EQ(sent, 1u);
}

TEST_F(MainMenuCommandsTest, HelpOpensTheHelpCentreAtOnce) {
    // The loop is not run here, so the address must have been opened before performItem returned.
    ASSERT_TRUE(menu().performItem({"Help", Strings::MainMenuHelp()}));
    EXPECT_THAT(platform::appkit::Workspace::shared().openedURLs(), ElementsAre(AppConstants::helpCenterURL()));
}

}  // namespace
}  // namespace Scribora::testing
