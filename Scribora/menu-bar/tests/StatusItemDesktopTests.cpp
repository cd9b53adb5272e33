// The status item over a real check: the shared checker runs the engine this
// build bundled on the TextEdit fixture, the user types with the simulated
// keyboard, opens the popover with the pointer and pauses from its pause row.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/checking/tests/SharedCheckerReset.hpp"
#include "Scribora/checking/MXCoreTextFields.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/menu-bar/tests/StatusItemLook.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/desktop/EventServices.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/Text.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
namespace appkit = platform::appkit;
namespace desktop = platform::desktop;
namespace ui = platform::ui;

constexpr desktop::CGKeyCode kAKey = 0;

class StatusItemDesktopTest : public MenuBarTest {
protected:
    StatusItemDesktopTest() {
        UpdateController::shared().resetForTesting();
        SettingsStore::shared().setShowFloatingWidget(false);
        menuBar.statusItem().setVisible(true);
        menuBar.setupPopover();
        Checker::shared().startObserving();
        textEdit = desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json");
        body = *simulated.find(textEdit, "body");
        settle();
    }
    ~StatusItemDesktopTest() override {
        menuBar.closePopover();
        resetSharedChecker(loop);
        desktop::EventPosting::resetForTesting();
    }

    void settle() {
        loop.advance(1s);
        loop.runUntilIdle();
    }

    // A key pressed and released on the keyboard: the frontmost application
    // edits its focused element.
    static void press(desktop::CGKeyCode key, desktop::CGEventFlags flags, const std::u16string& text) {
        const auto source = desktop::CGEventSourceCreate(desktop::CGEventSourceStateID::hidSystemState);
        const auto down = desktop::CGEventCreateKeyboardEvent(source, key, true);
        desktop::CGEventSetFlags(down, flags);
        desktop::CGEventKeyboardSetUnicodeString(down, text.size(), text.data());
        desktop::CGEventPost(desktop::CGEventTapLocation::hidEventTap, down);
        desktop::CGEventPost(desktop::CGEventTapLocation::hidEventTap,
                             desktop::CGEventCreateKeyboardEvent(source, key, false));
    }
    // Selects the field's text and types `text` over it, a key every 60 ms.
    void typeOverEverything(const std::u16string& text) {
        press(kAKey, desktop::kCGEventFlagMaskCommand, u"a");
        for (const char16_t character : text) {
            press(kAKey, 0, std::u16string(1, character));
            loop.advance(60ms);
        }
    }

    // A click of the pointer at a point of this application's window, given
    // in the window's content (top-left origin).
    void click(const appkit::Window& window, ui::Point inContent) {
        const double primaryHeight = appkit::Screen::screens().front().frame.height;
        const ui::Rect content = window.contentRect();
        const desktop::Point at{content.x + inContent.x, primaryHeight - content.maxY() + inContent.y};
        simulated.postMouseDown(at);
        loop.runUntilIdle();
        simulated.postMouseUp(at);
        loop.runUntilIdle();
    }
    void clickStatusItem() {
        const auto& window = menuBar.statusItem().window();
        click(window, {window.contentRect().width / 2, window.contentRect().height / 2});
    }
    ui::ViewHost& popoverContent() {
        auto& host = static_cast<appkit::HostingView&>(*menuBar.popover.contentViewController()->view()).host();
        host.update();
        return host;
    }
    // Opens the pause row's menu with the pointer and chooses `option`.
    void choosePause(const std::string& option) {
        const auto row = popoverContent().find("MBPauseCheckingMenu");
        ASSERT_TRUE(row) << popoverContent().dump();
        click(menuBar.popover.contentWindow(), row->frame.center());
        const auto item = popoverContent().find(option);
        ASSERT_TRUE(item && item->inMenu);
        ASSERT_TRUE(popoverContent().activate(*item));
        loop.runUntilIdle();
    }
    StatusItemLook look() { return StatusItemLook::of(menuBar); }

    MenuBarExtraController& menuBar = MenuBarExtraController::shared();
    desktop::ProcessId textEdit = 0;
    desktop::NodeId body = 0;
};

TEST_F(StatusItemDesktopTest, TwoTypedMistakesShowTheirCountAPauseHidesItAndItsEndBringsItBack) {
    typeOverEverything(u"This is an test of the the checker.");
    settle();
    ASSERT_EQ(simulated.text(body), u"This is an test of the the checker.");
    const StatusItemLook counted{"errorCount-2", "", 1, true, false, false, "Matches", "2"};
    EXPECT_EQ(look(), counted);

    clickStatusItem();
    ASSERT_TRUE(menuBar.popover.isShown());
    choosePause("checking_paused_for_five_minutes");
    EXPECT_EQ(Checker::shared().checkingPauseState->kind(), CheckingPauseState::Case::pausedUntil);
    // The pause empties the proposals: no count is left to tell.
    const StatusItemLook paused{"menubar_icon_pause", "", 1, false, false, false, "Paused", std::nullopt};
    EXPECT_EQ(look(), paused);
    EXPECT_TRUE(popoverContent().find("MBCheckingPausedCardView"));

    loop.advance(5min - 1s);
    loop.runUntilIdle();
    EXPECT_EQ(look(), paused);
    loop.advance(1s);
    settle();
    EXPECT_EQ(Checker::shared().checkingPauseState->kind(), CheckingPauseState::Case::notPaused);
    EXPECT_EQ(look(), counted);
    EXPECT_TRUE(popoverContent().find("MBAppCardView"));
}

}  // namespace
}  // namespace Scribora::testing
