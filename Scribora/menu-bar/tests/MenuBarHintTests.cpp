// The hint under the status item in the simulated desktop: the shared
// accessibility monitor follows the applications, the shared event handler
// asks for the hint, and the shared hint controller places its bubble under
// the shared status item.

#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/focus-tracking/UserEventHandler.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/StatusItem.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
namespace appkit = platform::appkit;
namespace ui = platform::ui;
using platform::desktop::ProcessId;

constexpr const char* kPages = "com.apple.iWork.Pages";
constexpr const char* kTelegram = "ru.keepcoder.Telegram";
// Used for the row where the application's own bundle identifier is blocked and focused, which
// must give no hint.
constexpr const char* kHintsOwnBundleID = "com.scribora.desktop";

// Starts each test with two blocked applications loaded but not focused, a visible status item and
// a popover that is set up. The hint controller, menu bar controller and monitor are shared, so
// the destructor has to bring them back to a neutral state.
class MenuBarHintTest : public MenuBarTest {
protected:
    MenuBarHintTest() {
        (void)UserEventHandler::shared();
        pages = load("pages.json");
        telegram = load("telegram.json");
        // Applications take the focus as they are loaded: end on one without
        // a hint, and block the two only then.
        focus(load("textedit.json"));
        auto& menuBar = MenuBarExtraController::shared();
        menuBar.statusItem().setVisible(true);
        menuBar.setupPopover();
        SettingsStore::shared().setBlockedAppInfos(std::vector<AppInfo>{AppInfo(kPages), AppInfo(kTelegram)});
    }
    // Cancels the pending close before dropping it, because the task would otherwise act on the
    // shared window during a later test. The status item is shown again since some tests hide it,
    // and the loop is drained last so that the cleared focus is handled here.
    ~MenuBarHintTest() override {
        auto& controller = hints();
        controller.hideHint();
        if (controller.closeTask) controller.closeTask->cancel();
        controller.closeTask.reset();
        MenuBarExtraController::shared().closePopover();
        MenuBarExtraController::shared().statusItem().setVisible(true);
        AXMonitor::shared().focus.set(std::nullopt);
        loop.runUntilIdle();
    }

    static MenuBarHintController& hints() { return MenuBarHintController::shared(); }
    // The view host inside the hint window, through which tests find and tap parts of the bubble
    // without screen coordinates.
    static ui::ViewHost& bubble() {
        return hints().window.contentViewController()->hostingView().host();
    }
    // Only for tests where the status item is visible, since value() throws when there is no
    // frame.
    static ui::Rect itemFrame() { return MenuBarExtraController::shared().statusItemScreenFrame().value(); }
    // Where the dashed line hangs, in screen coordinates.
    static double lineX() {
        // When the window is pushed left at a screen edge, lineOffsetX grows by the same amount,
        // so this sum stays at the middle of the item.
        return hints().window.frame().minX() + MenuBarHintView::kLineInset + hints().hint.lineOffsetX.get();
    }

    ProcessId load(const char* file) {
        return platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / file);
    }
    // Activates the application and moves the clock on by 700 ms, so that the focus change and the
    // hint that follows it are done when the call returns. Tests that measure time have to allow
    // for this advance.
    void focus(ProcessId pid) {
        simulated.activate(pid);
        loop.advance(700ms);
    }
    // What the monitor publishes for an application without a focused element.
    void focusRecord(const std::string& bundleID) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        AXMonitor::shared().focus.set(focus);
        loop.runUntilIdle();
    }
    // Installs the application, so that its icon is found.
    void install(const std::string& bundleID, const std::string& iconAsset) {
        // Creates the directory first, so that the registered location exists on disk.
        const auto location = home.root() / (bundleID + ".app");
        std::filesystem::create_directories(location);
        appkit::Workspace::shared().registerApplication(bundleID, platform::foundation::URL::fileURL(location, true),
                                                        appkit::Image::named(iconAsset));
    }
    ProcessId pages = 0;
    ProcessId telegram = 0;

    // Lists the hints in the order they were reported. An event without a tracking_id throws here
    // and so fails the test.
    std::vector<std::string> shownTrackingIds() const {
        std::vector<std::string> ids;
        for (const auto& event : eventsNamed("shown_enable_app_hint")) {
            ids.push_back(event.properties.value().at("tracking_id").get<std::string>());
        }
        return ids;
    }
};

TEST_F(MenuBarHintTest, ABlockedPagesShowsItsBubbleOnceUnderTheStatusItem) {
    install(kPages, "Pages");
    // Lower bound for the stored display time. The upper bound is the clock after focus, as the
    // hint appears somewhere within that advance.
    const auto before = platform::runtime::wallNow();
    focus(pages);

    auto& controller = hints();
    // The bubble has to be visible without becoming the key window, so that it does not take
    // keyboard input from the application in use.
    ASSERT_TRUE(controller.window.isVisible());
    EXPECT_FALSE(controller.window.isKeyWindow());
    EXPECT_EQ(controller.hint.title.get(), Strings::MenuBarHintEnablePagesTitle());
    EXPECT_EQ(controller.hint.subtitle.get(), Strings::MenuBarHintEnablePagesSubtitle());
    ASSERT_TRUE(controller.hint.icon.get());
    EXPECT_EQ(controller.hint.icon.get()->name, "Pages");
    // The window's top meets the item's top; its line hangs from the item's middle.
    EXPECT_EQ(controller.window.frame().maxY(), itemFrame().maxY());
    EXPECT_EQ(lineX(), itemFrame().midX());

    const auto shown = eventsNamed("shown_enable_app_hint");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].context, TrackerEventContext::menu_bar_hint);
    EXPECT_EQ(shown[0].type, TrackerEventType::system);
    EXPECT_FALSE(shown[0].onlyOnce);
    EXPECT_EQ(shown[0].appID, kPages);
    EXPECT_EQ(shown[0].properties, (Tracker::Properties{{"tracking_id", "pages_is_here"}}));
    // The stored date does two jobs: it keeps the hint from coming again, and here it is the start
    // from which the 20 seconds are counted.
    const auto shownAt = SettingsStore::shared().enablePagesHintLastShown();
    ASSERT_TRUE(shownAt);
    EXPECT_GE(*shownAt, before);
    EXPECT_LE(*shownAt, platform::runtime::wallNow());

    // It closes by itself 20 seconds after it appeared, leaving no close pending.
    loop.advance(*shownAt + 20s - 1ms - platform::runtime::wallNow());
    // The clock had already passed the display time when focus returned, so the advance is shorter
    // than 20 seconds. A hint shown 300 ms earlier, for example, leaves 19.699 s to this point.
    EXPECT_TRUE(controller.window.isVisible());
    loop.advance(1ms);
    EXPECT_FALSE(controller.window.isVisible());
    // A close that ran out clears the task. One cancelled by a tap stays in place as a cancelled
    // task, as the click test shows.
    EXPECT_FALSE(controller.closeTask.has_value());

    // Telegram was shown nothing yet, but Pages has had its hint.
    SettingsStore::shared().setDate(SettingsKey::enableTelegramHintLastShown, platform::runtime::wallNow());
    // Pages has to lose the focus before it can gain it again. The date stored for Telegram keeps
    // this detour from producing a hint, so the event count stays at 1.
    focus(telegram);
    focus(pages);
    EXPECT_FALSE(controller.window.isVisible());
    EXPECT_EQ(eventsNamed("shown_enable_app_hint").size(), 1u);
}

TEST_F(MenuBarHintTest, NoHintWhereItIsNotDue) {
    using Date = SettingsStore::Date;
    // Each row takes the state in which a hint would be due and changes what its name says, either
    // through arrange or through the focused application.
    struct Row {
        const char* name;
        std::string bundleID;
        std::function<void()> arrange;
    };
    // Returns a function instead of blocking at once, because the list is reset at the start of
    // each round and the addition has to come after that.
    const auto blockAlso = [](std::string bundleID) {
        return [bundleID] {
            auto blocked = SettingsStore::shared().blockedAppInfos();
            blocked.push_back(AppInfo(bundleID));
            SettingsStore::shared().setBlockedAppInfos(blocked);
        };
    };
    // A stored date of any age rules the hint out, as the row with a date one day after the epoch
    // shows. The two Pages identifiers share one date, so a hint for the first also covers the
    // second.
    const Row rows[] = {
        {"paused for a while", kPages,
         [] { Checker::shared().checkingPauseState = CheckingPauseState::pausedUntil(platform::runtime::wallNow() + 5min); }},
        {"paused until restart", kPages, [] { Checker::shared().checkingPauseState = CheckingPauseState::pausedIndefinitely(); }},
        {"not blocked", kPages, [] { SettingsStore::shared().setBlockedAppInfos({}); }},
        {"shown long ago", kPages,
         [] { SettingsStore::shared().setDate(SettingsKey::enablePagesHintLastShown, Date{} + std::chrono::hours(24)); }},
        {"the other Pages after the first", "com.apple.Pages",
         [] { SettingsStore::shared().setDate(SettingsKey::enablePagesHintLastShown, platform::runtime::wallNow()); }},
        {"blocked but not one of the five", "com.apple.Notes", blockAlso("com.apple.Notes")},
        {"this application", kHintsOwnBundleID, blockAlso(kHintsOwnBundleID)},
        {"System Settings", "com.apple.systempreferences", blockAlso("com.apple.systempreferences")},
        {"an excluded application", "com.apple.Terminal", blockAlso("com.apple.Terminal")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Restores the state in which a hint is due before arrange breaks it. Run the other way
        // round, these lines would undo the row's change.
        SettingsStore::shared().setBlockedAppInfos(std::vector<AppInfo>{AppInfo(kPages), AppInfo("com.apple.Pages")});
        SettingsStore::shared().setDate(SettingsKey::enablePagesHintLastShown, std::nullopt);
        Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
        row.arrange();
        focusRecord(row.bundleID);
        EXPECT_FALSE(hints().window.isVisible());
        // Events add up over the rows, so an empty list here also covers the rows before.
        EXPECT_TRUE(eventsNamed("shown_enable_app_hint").empty());
        // Moves the focus to an application without a hint, so that the next row is a real change
        // even when it focuses Pages again.
        focusRecord("com.apple.TextEdit");
    }
    // The checker is shared and the fixture's destructor does not touch its pause state, so the
    // test puts it back itself.
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
}

TEST_F(MenuBarHintTest, ASecondHintWithinTwentySecondsGetsItsOwnTwentySeconds) {
    focus(pages);
    // The second hint comes a little over 10 seconds after the first, so the first one's deadline
    // falls about halfway through the second one's time.
    loop.advance(10s);
    focus(telegram);
    EXPECT_EQ(shownTrackingIds(), (std::vector<std::string>{"pages_is_here", "telegram_is_here"}));
    EXPECT_EQ(hints().hint.title.get(), Strings::MenuBarHintEnableTelegramTitle());
    // Telegram is not installed here: the bubble shows the product's logo.
    EXPECT_FALSE(hints().hint.icon.get());

    // The second deadline counts from the second hint's own stored date, not from that of the
    // first.
    const auto secondShownAt = SettingsStore::shared().enableTelegramHintLastShown().value();
    // The first hint's close would have come by now.
    loop.advance(secondShownAt + 20s - 1ms - platform::runtime::wallNow());
    EXPECT_TRUE(hints().window.isVisible());
    loop.advance(1ms);
    EXPECT_FALSE(hints().window.isVisible());
}

TEST_F(MenuBarHintTest, TheBubbleKeepsClearOfTheItemScreensRightEdgeWhereverTheKeyWindowIs) {
    appkit::Screen primary, left;
    primary.frame = {0, 0, 1440, 900};
    primary.visibleFrame = {0, 0, 1440, 875};
    // The second display lies left of the primary one, so its x coordinates are negative. A
    // position worked out from the key window's screen would put the bubble there, away from the
    // item.
    left.frame = left.visibleFrame = {-1920, 0, 1920, 1080};
    appkit::Screen::setScreens({primary, left});
    appkit::Application::shared().activate();
    appkit::Window keyWindow;
    keyWindow.makeKeyAndOrderFront();

    for (const auto& [name, frame] : std::vector<std::pair<const char*, ui::Rect>>{
             {"key window on the primary display", {200, 200, 400, 300}},
             {"key window on the display to its left", {-1500, 200, 400, 300}}}) {
        SCOPED_TRACE(name);
        keyWindow.setFrame(frame);
        ASSERT_TRUE(appkit::Screen::main());
        // The first round stored a date, which would rule the hint out in the second.
        SettingsStore::shared().setDate(SettingsKey::enablePagesHintLastShown, std::nullopt);
        hints().showHintIfNeeded(kPages);
        ASSERT_TRUE(hints().window.isVisible());
        // The item sits near the right edge: the bubble ends 20 points short
        // of it and its line moved right by as much as the bubble moved left.
        EXPECT_EQ(hints().window.frame().maxX(), primary.frame.maxX() - 20);
        // A positive offset shows that the bubble was really pushed left. The next check shows
        // that the line still hangs from the middle of the item.
        EXPECT_GT(hints().hint.lineOffsetX.get(), 0);
        EXPECT_EQ(lineX(), itemFrame().midX());
        const auto line = bubble().find("MenuBarHintLine");
        ASSERT_TRUE(line);
        // This frame is relative to the window, so it is lineX without the window's left edge.
        EXPECT_EQ(line->frame.minX(), MenuBarHintView::kLineInset + hints().hint.lineOffsetX.get());
        EXPECT_EQ(bubble().find("MenuBarHintBubble")->frame.width, MenuBarHintView::kWidth);
    }
}

TEST_F(MenuBarHintTest, AClickOnTheBubbleOpensThePopoverAndTheCloseButtonOnlyCloses) {
    auto& menuBar = MenuBarExtraController::shared();

    focus(pages);
    ASSERT_TRUE(hints().window.isVisible());
    ASSERT_TRUE(bubble().find("MenuBarHintContent")->tap());
    EXPECT_TRUE(menuBar.popover.isShown());
    EXPECT_FALSE(hints().window.isVisible());
    // The tap cancels the close but keeps the task. The assertion guards the dereference on the
    // next line.
    ASSERT_TRUE(hints().closeTask);
    EXPECT_TRUE(hints().closeTask->isCancelled());
    const auto clicked = eventsNamed("clicked_hint");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].context, TrackerEventContext::menu_bar_hint);
    EXPECT_EQ(clicked[0].type, TrackerEventType::user);
    EXPECT_EQ(clicked[0].appID, kPages);
    // The two user events differ: a click carries the application but no properties, a close
    // carries the tracking_id but no application.
    EXPECT_FALSE(clicked[0].properties);
    // Closed before the next hint, so that the later check for a hidden popover speaks about the
    // close button alone.
    menuBar.closePopover();

    focus(telegram);
    ASSERT_TRUE(hints().window.isVisible());
    ASSERT_TRUE(bubble().find("MenuBarHintClose")->tap());
    EXPECT_FALSE(hints().window.isVisible());
    EXPECT_FALSE(menuBar.popover.isShown());
    EXPECT_TRUE(hints().closeTask->isCancelled());
    const auto closed = eventsNamed("closed_hint");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].type, TrackerEventType::user);
    EXPECT_FALSE(closed[0].appID);
    EXPECT_EQ(closed[0].properties, (Tracker::Properties{{"tracking_id", "telegram_is_here"}}));
    EXPECT_EQ(eventsNamed("clicked_hint").size(), 1u);

    // Opening the popover some other way hides a bubble too.
    SettingsStore::shared().setDate(SettingsKey::enablePagesHintLastShown, std::nullopt);
    // Calls the controller directly, with the date cleared above, so a bubble is visible before
    // the popover is toggled.
    hints().showHintIfNeeded(kPages);
    ASSERT_TRUE(hints().window.isVisible());
    menuBar.togglePopover();
    EXPECT_FALSE(hints().window.isVisible());
}

TEST_F(MenuBarHintTest, AHiddenStatusItemSkipsTheHintWithoutAReportUntilItIsBack) {
    // Turns off both the stored preference and the item. An icon hidden this way is an expected
    // state and gives no error report, unlike the missing button in the next test.
    SettingsStore::shared().setShowMenuBarExtrasIcon(false);
    MenuBarExtraController::shared().statusItem().setVisible(false);
    focus(pages);
    EXPECT_FALSE(hints().window.isVisible());
    EXPECT_TRUE(eventsNamed("shown_enable_app_hint").empty());
    // No date is stored for a skipped hint, which is what lets it appear once the icon is back.
    EXPECT_FALSE(SettingsStore::shared().enablePagesHintLastShown());
    EXPECT_TRUE(tracker->errorReports().empty());
    // The onboarding's placement fails with its log line alone.
    EXPECT_FALSE(hints().updateHintPosition());
    // The single line comes from the direct call above, so the skipped hint before it logged
    // nothing.
    EXPECT_EQ(logLines("> Could not get menu bar extra frame"), 1u);
    EXPECT_TRUE(tracker->errorReports().empty());

    SettingsStore::shared().setShowMenuBarExtrasIcon(true);
    MenuBarExtraController::shared().statusItem().setVisible(true);
    // Pages is still in front, so the focus goes to Telegram and back to make a new change.
    // Telegram's own hint is due too, which is why two identifiers are expected, in this order.
    focus(telegram);
    focus(pages);
    EXPECT_TRUE(hints().window.isVisible());
    EXPECT_EQ(shownTrackingIds(), (std::vector<std::string>{"telegram_is_here", "pages_is_here"}));
}

TEST_F(MenuBarHintTest, AMissingStatusButtonIsReportedOncePerRunAndTheHintWaits) {
    // Switched on only while this one controller is built, so that status items made later get
    // their button again.
    appkit::StatusBar::system().setGivesNoButtonForTesting(true);
    MenuBarExtraController buttonless;
    appkit::StatusBar::system().setGivesNoButtonForTesting(false);
    // No other status button in this process to find instead.
    MenuBarExtraController::shared().statusItem().setVisible(false);
    // A controller of its own, tied to the buttonless menu bar, so the shared one keeps its
    // working status item.
    MenuBarHintController controller(buttonless, AXMonitor::shared());

    controller.showHintIfNeeded(kPages);
    // The second call separates the two records: each attempt writes a log line, giving 2, while
    // the error report is sent once.
    controller.showHintIfNeeded(kPages);
    EXPECT_FALSE(controller.window.isVisible());
    EXPECT_FALSE(controller.closeTask);
    EXPECT_TRUE(eventsNamed("shown_enable_app_hint").empty());
    // With no date stored and no close scheduled, the hint remains due for a later attempt.
    EXPECT_FALSE(SettingsStore::shared().enablePagesHintLastShown());
    EXPECT_EQ(logLines("> Could not get menu bar extra frame"), 2u);
    const auto reports = tracker->errorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "NoMenuBarExtra");
    EXPECT_EQ(reports[0].summary, "MenuBarHint could not find MenuBarExtra");
}

}  // namespace
}  // namespace Scribora::testing
