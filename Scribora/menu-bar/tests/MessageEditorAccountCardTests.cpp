/*
 * Checks the cards of the menu bar popover: message, update, editor and account. Each test builds
 * a card in a view host of fixed size, reads texts and frames or taps buttons, and then looks at
 * what reached the shared controllers, the tracker, the log or the workspace. The editor tests use
 * a fixture of their own, which resets the shared editor and settings controllers and counts the
 * card's requests to close the popover. Taps on that card are followed by a run of the loop before
 * their effects are read.
 */
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/UpdateInstallButton.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "Scribora/settings-window/ShortcutNames.hpp"
#include "Scribora/web-editor/EditorController.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/ui/Host.hpp"
#include "testing/RecordingKeyboardShortcuts.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using BoxType = MBMessageCardView::MessageCardBoxType;
using platform::appkit::RunningApplication;
using platform::foundation::URL;
using ::testing::ElementsAre;

TEST_F(MenuBarTest, MessageCardKindsTakeTheirColoursAndContentSitsUnderTheText) {
    for (const auto& [type, kind] : std::vector<std::pair<BoxType, std::string>>{
             {BoxType::success, "success"}, {BoxType::error, "error"}, {BoxType::info, "info"}, {BoxType::warning, "warning"}}) {
        // The asset name is built from the kind: success gives color-bgnd-success-subtle for the
        // background and color-text-success-bold for the text.
        EXPECT_EQ(MBMessageCardView::backgroundColor(type), ui::Color::asset("color-bgnd-" + kind + "-subtle"));
        EXPECT_EQ(MBMessageCardView::textColor(type), ui::Color::asset("color-text-" + kind + "-bold"));
    }
    // Shows that colours of different names compare unequal. Without this, the equalities above
    // could hold for a comparison that ignores the name.
    EXPECT_NE(MBMessageCardView::backgroundColor(BoxType::error), MBMessageCardView::backgroundColor(BoxType::warning));

    const std::string message = "The server did not answer. Please try again in a few minutes.";
    // The host is 200 points wide, and 24 of them go to the card's margins, which leaves the 176
    // points in which the message wraps.
    ui::ViewHost plain([&] { return ui::View(MBMessageCardView{BoxType::error, message, std::nullopt}); }, {200, 400});
    // Without content the card must not leave an empty button behind.
    EXPECT_FALSE(plain.find("MessageButton"));
    const auto text = plain.find("MBMessageCardDescription");
    EXPECT_EQ(text->text, message);
    EXPECT_GT(text->frame.height, 40);  // wrapped over several lines in 176 points

    ui::ViewHost withButton(
        [&] {
            // The third argument is the card's optional content. The identifier sits on the button
            // itself, so the lookup below finds the button and its own frame.
            return ui::View(MBMessageCardView{BoxType::info, "Note", ui::Button("Retry", [] {}).accessibilityIdentifier("MessageButton")});
        },
        {356, 200});
    const auto description = withButton.find("MBMessageCardDescription");
    const auto button = withButton.find("MessageButton");
    ASSERT_TRUE(button);
    // At or below the text's lower edge, and on the next line flush with its left edge: the
    // content is stacked under the text, not beside it.
    EXPECT_GE(button->frame.y, description->frame.maxY());
    EXPECT_EQ(button->frame.x, description->frame.x);
}

TEST_F(MenuBarTest, UpdateCardCarriesTheInstallButton) {
    ui::ViewHost host([] { return ui::View(MBUpdateCardView{appLogger("MBUpdateCardView")}); }, {356, 200});
    EXPECT_TRUE(host.findText("Update available"));
    EXPECT_TRUE(host.findText("What's new"));
    ASSERT_TRUE(host.find("UpdateInstallButton"));
    EXPECT_TRUE(host.findText("Download"));
}

// The controllers and the monitor are process-wide and keep what an earlier test did, so each test
// here starts from empty requests and a granted permission. The base fixture has already started
// the monitor by the time this constructor runs.
class EditorCardTest : public MenuBarTest {
protected:
    EditorCardTest() {
        EditorController::shared().resetForTesting();
        SettingsController::shared().resetForTesting();
        AXMonitor::shared().axPermissions = true;
    }

    // The builder captures the fixture, so the host must not outlive it. The card's last argument
    // is its close request, which here only adds to closes.
    std::unique_ptr<ui::ViewHost> host() {
        return std::make_unique<ui::ViewHost>(
            [this] {
                return ui::View(MBEditorCardView{appLogger("MBEditorCardView"), AXMonitor::shared(),
                                                 SettingsController::shared(), [this] { ++closes; }});
            },
            ui::Size{356, 200});
    }

    test_support::RecordingKeyboardShortcuts shortcuts;
    int closes = 0;
};

TEST_F(EditorCardTest, FormFollowsThePermissionAndTheDescriptionTheShortcut) {
    auto shown = host();
    EXPECT_EQ(shown->find("MBEditorCardDescription")->text, "Open the editor any time with ⌥⇧⌘L. Open editor");
    shortcuts.clear(ShortcutNames::openInEditor());
    // The shortcut change is followed by an explicit rebuild, whereas the permission changes below
    // reach the card by running the loop.
    shown->invalidate();
    EXPECT_EQ(shown->find("MBEditorCardDescription")->text, "Write and check longer texts in the editor. Open editor");

    AXMonitor::shared().axPermissions = false;
    loop.runUntilIdle();
    // Without the permission the card has a different form, in which the description is absent and
    // not just reworded.
    EXPECT_FALSE(shown->find("MBEditorCardDescription"));
    EXPECT_TRUE(shown->findText("Start a new text in the editor."));
    AXMonitor::shared().axPermissions = true;
    loop.runUntilIdle();
    EXPECT_TRUE(shown->find("MBEditorCardOpenEditorButton"));
}

TEST_F(EditorCardTest, DescriptionTapAsksForTheGeneralTabWithoutClosingThePopover) {
    auto shown = host();
    ASSERT_TRUE(shown->find("MBEditorCardDescriptionRow")->tap());
    loop.runUntilIdle();
    EXPECT_THAT(SettingsController::shared().requestedTabs(), ElementsAre(SettingsTab::general));
    // Zero closes is the point here: this row leaves the popover open, unlike the two editor
    // buttons in the next test.
    EXPECT_EQ(closes, 0);
}

TEST_F(EditorCardTest, ButtonsCloseThePopoverFirstThenAskTheEditor) {
    auto shown = host();
    // With the permission granted, the button goes through the editor shortcut. No application is
    // active yet, so the request ends in a log line and sends no opened_editor event.
    ASSERT_TRUE(shown->find("MBEditorCardOpenEditorButton")->tap());
    loop.runUntilIdle();
    EXPECT_EQ(closes, 1);
    // The editor shortcut, with no application in front of us.
    EXPECT_EQ(logLines("> No frontmost app"), 1u);

    AXMonitor::shared().axPermissions = false;
    loop.runUntilIdle();
    // false has to come first: once Notes is activated it stays in front for the rest of the test.
    for (const bool frontmost : {false, true}) {
        SCOPED_TRACE(frontmost);
        if (frontmost) {
            auto& workspace = platform::appkit::Workspace::shared();
            RunningApplication::Info notes;
            notes.bundleIdentifier = "com.apple.Notes";
            notes.processIdentifier = 77;
            workspace.launchApplication(notes)->activate();
        }
        ASSERT_TRUE(shown->find("MBEditorCardNewEditorButton")->tap());
        loop.runUntilIdle();
        const auto sent = eventsNamed("opened_editor");
        // The tracker accumulates over both passes, so the count is 1 and then 2, and back() is
        // the event of the current pass.
        ASSERT_EQ(sent.size(), frontmost ? 2u : 1u);
        EXPECT_EQ(sent.back().context, TrackerEventContext::menu_bar);
        // The event names the application in front, and has no appID at all when there is none.
        EXPECT_EQ(sent.back().appID, frontmost ? std::optional<std::string>("com.apple.Notes") : std::nullopt);
        EXPECT_EQ(sent.back().properties, std::nullopt);
    }
    // One close from the first button and one from each of the two passes: 1 + 2 = 3.
    EXPECT_EQ(closes, 3);
    // Only the two new-editor taps arrive as open requests. The shortcut tap at the start stopped
    // before that.
    EXPECT_EQ(EditorController::shared().openRequests().size(), 2u);
    EXPECT_EQ(logLines("> called even though editor is not available in current target"),
              2u);
}

TEST_F(MenuBarTest, AccountCardButtonsReportThePageAndOpenItEachTime) {
    std::vector<std::string> opened;
    // Collects the addresses and reports them as opened. The handler refers to the local list, so
    // it is usable only while this test body runs.
    platform::appkit::Workspace::shared().setOpenHandler([&](const URL& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    ui::ViewHost host([] { return ui::View(MBUserAccountCardView{}); }, {356, 200});
    EXPECT_TRUE(host.findText("Get more out of Scribora"));
    // The button is looked up again for each press. The second press must open the page and report
    // it once more, not be swallowed as a repeat.
    for (int press = 0; press < 2; ++press) host.find("MBUserAccountLoginButton")->tap();
    host.find("MBUserAccountSignUpButton")->tap();

    const std::string login = AppConstants::loginURL().absoluteString();
    const std::string signUp = AppConstants::signUpURL().absoluteString();
    EXPECT_THAT(opened, ElementsAre(login, login, signUp));
    const auto logins = eventsNamed("clicked_login_button");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].context, TrackerEventContext::menu_bar_popover);
    EXPECT_EQ(logins[0].properties, (Tracker::Properties{{"url", login}}));
    // at(0) throws if the event is missing, so an absent sign-up event fails the test instead of
    // reading past the end.
    EXPECT_EQ(eventsNamed("clicked_sign_up_button").at(0).properties, (Tracker::Properties{{"url", signUp}}));
}

}  // namespace
}  // namespace Scribora::testing
