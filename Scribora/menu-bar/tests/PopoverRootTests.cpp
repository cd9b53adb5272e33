/*
 * Drives the menu bar popover's root view and its controller on a simulated desktop and checks
 * which cards appear, what opening and closing sends, and where the window ends up. The earlier
 * tests host the root view directly and take its state from the fixture's controller and the
 * shared singletons; the later ones go through the controller's set-up, show, toggle and close
 * calls, where set-up has to come first. The singletons outlive a single test, so the fixture puts
 * them into a known state before the test body runs. Changes travel over the simulated loop, which
 * is run before their effects are checked.
 */
#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/LocalizedStrings.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/TermsUpdateJune25.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarPopopverView.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/proposal-cards/ProposalCardController.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/SettingsController.hpp"
#include "platform/appkit/Application.hpp"
#include "platform/appkit/HostingView.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/appkit/Workspace.hpp"
#include "platform/desktop/Fixture.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/URLError.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "backend/networking/BackendHosts.hpp"
#include "testing/LoopbackServer.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace Scribora::testing {
namespace popover_root_tests {

using namespace std::chrono_literals;
using MXCore::TextFieldError;
namespace ui = platform::ui;

// The identifiers slots() counts as cards. Elements with another identifier are dropped from its
// result, so a new card has to be added here before the table test can expect it or notice it.
const std::set<std::string> kCards = {
    "MenuBarPopoverHeaderView", "MBMessageCardView", "MBTermsUpdateCardView", "MBUpdateCardView",
    "MBGrantAXPermissionsRowView", "MBUserAccountCardView", "RatingPromptView", "MBAppCardView",
    "MBAppDownloadPromptCardView", "MBAppNotSupportedCardView", "MBCheckingPausedCardView", "MBSettingsCardView",
    "MBDebugSettingsCardView", "MBFooterView",
};

// Starts each test signed in, with accessibility permission, no focused application and no pending
// update. The destructor body runs before MenuBarTest's own destructor, so the singletons are
// written while the base fixture still exists.
class PopoverRootTest : public MenuBarTest {
protected:
    PopoverRootTest() {
        UpdateController::shared().resetForTesting();
        SettingsController::shared().resetForTesting();
        SettingsStore::shared().setShowFloatingWidget(false);
        AXMonitor::shared().axPermissions = true;
        AXMonitor::shared().focus = std::nullopt;
        // The first touch creates the account controller, and draining the loop finishes its
        // refresh. Only then is isLoggedIn forced; set earlier, it could be overwritten by the
        // refresh's result.
        AccountController::shared();
        loop.runUntilIdle();  // the account's first refresh
        AccountController::shared().isLoggedIn = true;
        platform::appkit::Workspace::shared().setOpenHandler([](const platform::foundation::URL&) { return true; });
    }
    ~PopoverRootTest() override {
        AXMonitor::shared().focus = std::nullopt;
        AccountController::shared().isLoggedIn = false;
        UpdateController::shared().resetForTesting();
    }

    // Writes a fresh focus, carrying only the application's info, straight to the monitor. Nothing
    // is activated on the simulated desktop, so a later refresh of the monitor may replace it.
    void focusOn(const std::string& bundleID) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        AXMonitor::shared().focus = focus;
    }

    // The cards the popover shows, top to bottom.
    std::vector<std::string> slots(ui::ViewHost& host) {
        // Pending work runs first and the host updates after it, so callers can write state and
        // call this without running the loop themselves.
        loop.runUntilIdle();
        host.update();
        std::vector<std::string> shown;
        for (const auto& element : host.elements()) {
            // Neighbouring elements with the same identifier count once, while a card that returns
            // after a different one is listed again: header, header, footer gives two entries, and
            // header, footer, header gives three.
            if (kCards.contains(element.identifier) && (shown.empty() || shown.back() != element.identifier))
                shown.push_back(element.identifier);
        }
        return shown;
    }

    MenuBarExtraController item;
};

TEST_F(PopoverRootTest, SlotsFollowPermissionErrorsUpdatesAccountPauseAndFocus) {
    MenuBarPopopverView root(item);
    // The closure holds `root` by reference, so `root` is declared first and outlives the host.
    ui::ViewHost host([&root] { return root.body(); }, {380, 800});
    root.attach(host);
    using Strings = std::vector<std::string>;
    struct Row {
        const char* name;
        std::function<void()> set;
        Strings cards;
    };
    const CheckerStatus otherError = CheckerStatus::error(TextFieldError(TextFieldError::Category::runtimeError));
    // With permission and no pause, the focused application picks one card: TextEdit gets the
    // application card, Chrome, Safari and Edge the download prompt, Finder and Terminal the
    // not-supported card. No focus at all also leads to the not-supported card, as the signed-out
    // rows show.
    const Row rows[] = {
        {"focused application", [&] { focusOn("com.apple.TextEdit"); },
         {"MenuBarPopoverHeaderView", "MBAppCardView", "MBSettingsCardView", "MBFooterView"}},
        {"no permission, rating prompt, debug",
         [&] {
             AXMonitor::shared().axPermissions = false;
             item.showRatingPrompt = true;
             SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(true));
         },
         {"MenuBarPopoverHeaderView", "MBGrantAXPermissionsRowView", "RatingPromptView", "MBDebugSettingsCardView",
          "MBFooterView"}},
        {"update banner hides permission and prompt, not the application",
         [&] {
             UpdateController::shared().isUpdateAvailable = true;
             // The flag is on, yet RatingPromptView is not among the expected cards: the update
             // card is shown instead of it.
             item.showRatingPrompt = true;
             focusOn("com.apple.TextEdit");
         },
         {"MenuBarPopoverHeaderView", "MBUpdateCardView", "MBAppCardView", "MBSettingsCardView", "MBFooterView"}},
        {"signed out on cloud", [&] { AccountController::shared().isLoggedIn = false; },
         {"MenuBarPopoverHeaderView", "MBUserAccountCardView", "MBAppNotSupportedCardView", "MBSettingsCardView",
          "MBFooterView"}},
        {"custom server: warning, never the account card",
         [&] {
             AccountController::shared().isLoggedIn = false;
             SettingsStore::shared().setServerType("local");
         },
         {"MenuBarPopoverHeaderView", "MBMessageCardView", "MBAppNotSupportedCardView", "MBSettingsCardView",
          "MBFooterView"}},
        {"an error hides the server warning",
         [&] {
             SettingsStore::shared().setServerType("other");
             Checker::shared().status = otherError;
         },
         {"MenuBarPopoverHeaderView", "MBMessageCardView", "MBAppNotSupportedCardView", "MBSettingsCardView",
          "MBFooterView"}},
        {"paused", [&] { focusOn("com.apple.TextEdit"); Checker::shared().setCheckingPaused(true, std::nullopt); },
         {"MenuBarPopoverHeaderView", "MBCheckingPausedCardView", "MBSettingsCardView", "MBFooterView"}},
        {"chrome", [&] { focusOn("com.google.Chrome"); },
         {"MenuBarPopoverHeaderView", "MBAppDownloadPromptCardView", "MBSettingsCardView", "MBFooterView"}},
        {"safari", [&] { focusOn("com.apple.Safari"); },
         {"MenuBarPopoverHeaderView", "MBAppDownloadPromptCardView", "MBSettingsCardView", "MBFooterView"}},
        {"edge", [&] { focusOn("com.microsoft.edgemac"); },
         {"MenuBarPopoverHeaderView", "MBAppDownloadPromptCardView", "MBSettingsCardView", "MBFooterView"}},
        {"finder", [&] { focusOn("com.apple.finder"); },
         {"MenuBarPopoverHeaderView", "MBAppNotSupportedCardView", "MBSettingsCardView", "MBFooterView"}},
        {"terminal", [&] { focusOn("com.apple.Terminal"); },
         {"MenuBarPopoverHeaderView", "MBAppNotSupportedCardView", "MBSettingsCardView", "MBFooterView"}},
        {"paused until a date", [&] {
             focusOn("com.apple.TextEdit");
             Checker::shared().checkingPauseState = CheckingPauseState::pausedUntil(platform::runtime::wallNow() + 5min);
         },
         {"MenuBarPopoverHeaderView", "MBCheckingPausedCardView", "MBSettingsCardView", "MBFooterView"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every state a row may touch is written back here, since the singletons and `item` keep
        // their values between rows. Without it the "other" server type and its error would still
        // be in force in the paused row and could add a message card there.
        AXMonitor::shared().axPermissions = true;
        AXMonitor::shared().focus = std::nullopt;
        AccountController::shared().isLoggedIn = true;
        UpdateController::shared().isUpdateAvailable = false;
        item.showRatingPrompt = false;
        SettingsStore::shared().setServerType("cloud");
        SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
        Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
        Checker::shared().status = CheckerStatus::done();
        row.set();
        EXPECT_EQ(slots(host), row.cards);
    }
}

// Takes the popover through three error categories and then the server warning. The steps share
// one session: the first tap signs the user out, and its URLs and events stay recorded for the
// later steps.
TEST_F(PopoverRootTest, ErrorCardsOfferRetryOrManageSessions) {
    MenuBarPopopverView root(item);
    ui::ViewHost host([&root] { return root.body(); }, {380, 800});
    root.attach(host);

    Checker::shared().status = CheckerStatus::error(TextFieldError(TextFieldError::Category::invalidCredentials));
    loop.runUntilIdle();
    auto retry = host.find("MBMessageCardButton");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text, Strings::GeneralRetry());
    ASSERT_TRUE(AccountController::shared().isLoggedIn.get());
    // The tap clears isLoggedIn at once, while logout_success is sent only later; hence the direct
    // check here and the wait of up to 20 s after it.
    retry->tap();
    EXPECT_FALSE(AccountController::shared().isLoggedIn.get());
    // Told once the identity client has let the user go.
    EXPECT_TRUE(loop.runUntil([&] { return !eventsNamed("logout_success").empty(); }, 20s));
    EXPECT_EQ(eventsNamed("logout_success").size(), 1u);
    EXPECT_EQ(eventsNamed("clicked_login_button").size(), 1u);
    ASSERT_FALSE(platform::appkit::Workspace::shared().openedURLs().empty());

    Checker::shared().status = CheckerStatus::error(TextFieldError(TextFieldError::Category::sessionLimitExceeded));
    loop.runUntilIdle();
    host.find("MBMessageCardButton")->tap();
    EXPECT_THAT(platform::appkit::Workspace::shared().openedURLs().back().absoluteString(),
                ::testing::HasSubstr("/settings?menu=sessions"));
    EXPECT_EQ(eventsNamed("opened_account").size(), 1u);

    Checker::shared().status = CheckerStatus::error(TextFieldError(TextFieldError::Category::tooManyRequests));
    loop.runUntilIdle();
    EXPECT_TRUE(host.find("MBMessageCardView"));
    EXPECT_FALSE(host.find("MBMessageCardButton"));

    // The server warning asks for the advanced settings.
    Checker::shared().status = CheckerStatus::done();
    // The status had to return to done first, because an error hides this warning.
    SettingsStore::shared().setServerType("local");
    host.invalidate();
    host.find("MBMessageCardButton")->tap();
    loop.runUntilIdle();
    EXPECT_EQ(SettingsController::shared().requestedTabs(), std::vector<SettingsTab>{SettingsTab::advanced});
}

// Taps come 200 ms apart within a burst, and a further second passes after it. A burst of four
// leaves the debug card off, the next one of five turns it on, and another five turns it off.
TEST_F(PopoverRootTest, FiveQuickClicksOnTheFootersHeartBringTheDebugCardAndFiveMoreTakeItAway) {
    MenuBarPopopverView root(item);
    ui::ViewHost host([&root] { return root.body(); });
    root.attach(host);
    SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
    const auto clickHeart = [&](int times) {
        host.sizeToFit();
        for (int i = 0; i < times; ++i) {
            host.find("MBFooterHeart")->tap();
            loop.advance(200ms);
        }
        loop.advance(1s);
        host.update();
    };
    clickHeart(4);
    EXPECT_FALSE(host.find("MBDebugSettingsCardView"));
    clickHeart(5);
    EXPECT_TRUE(host.find("MBDebugSettingsCardView"));
    clickHeart(5);
    EXPECT_FALSE(host.find("MBDebugSettingsCardView"));
}

// No loop run stands between a write and its check, so fittingSize() itself has to work from the
// current flag.
TEST_F(PopoverRootTest, WidthFollowsTheRatingPrompt) {
    MenuBarPopopverView root(item);
    ui::ViewHost host([&root] { return root.body(); });
    root.attach(host);
    EXPECT_EQ(host.fittingSize().width, 380);
    item.showRatingPrompt = true;
    EXPECT_EQ(host.fittingSize().width, 460);
    item.showRatingPrompt = false;
    EXPECT_EQ(host.fittingSize().width, 380);
}

TEST_F(PopoverRootTest, EachOpeningLoadsTheTermsOnceAndReportsOnlyOtherFailures) {
    // A user from before a notice that began an hour before the clock's start.
    SettingsStore::shared().setDate(SettingsKey::firstUse, platform::runtime::wallNow() - std::chrono::hours(48));
    test_support::LoopbackServer documents;
    // The replies are used in order. The first opening takes the JSON and the third the 502 page;
    // the second goes to another address, which is why two requests are expected in the end.
    documents.respond("GET", "/api/tolvo/apps/MacOSApp/client-contents",
                      std::vector<test_support::ScriptedResponse>{
                          test_support::ScriptedResponse::json(
                              R"({"data":{"TermsUpdateJune25":{"content":{"remoteConfig":)"
                              R"({"noticeStartDate":"2025-12-31T23:00:00Z","noticeEndDate":"2026-01-31T00:00:00Z"}}}}})"),
                          test_support::ScriptedResponse::json("<html>Bad gateway</html>", 502),
                      });
    // Started only to obtain a URL with a port, then stopped, so nothing listens there when the
    // second opening connects.
    test_support::LoopbackServer closed;
    const std::string closedURL = closed.url("/");
    closed.stop();
    item.setupPopover();
    AccountController::shared().isLoggedIn = false;
    auto& hosting = static_cast<platform::appkit::HostingView&>(*item.popover.contentViewController()->view());
    // Adds the three ways a load can end, so each opening raises the sum by one: 1 + 0 + 0 after
    // the first, 1 + 1 + 0 after the second and 1 + 1 + 1 after the third.
    const auto outcomes = [&] {
        return logLines("Loaded terms update config: ") + logLines("Failed to load: Connection Error") +
               tracker->errorReports().size();
    };
    // Loaded, then a closed port, then an error page.
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        SRNetworking::BackendHosts::Override hosts{
            SRNetworking::BackendHosts::allAt(opening == 2 ? closedURL : documents.url("/"))};
        item.togglePopover();
        ASSERT_TRUE(loop.runUntil([&] { return outcomes() == std::size_t(opening); }));
        loop.runUntilIdle();
        ASSERT_TRUE(item.popover.isShown());
        EXPECT_EQ(eventsNamed("shown_account_banner").size(), std::size_t(opening));
        EXPECT_EQ(eventsNamed("opened_menubar_popover").size(), std::size_t(opening));
        // The window of the first load stays.
        EXPECT_TRUE(hosting.host().find("MBTermsUpdateCardView"));
        item.togglePopover();
        loop.runUntilIdle();
    }
    EXPECT_EQ(documents.requests().size(), 2u);
    EXPECT_EQ(documents.requests()[0].query, "tolvoContents=TermsUpdateJune25");
    // A refused connection is only logged, while the 502 page leads to an error report. Checking
    // each count on its own shows which outcomes occurred, which the sum alone cannot tell.
    EXPECT_EQ(logLines("Failed to load: Connection Error"), 1u);
    ASSERT_EQ(tracker->errorReports().size(), 1u);
    EXPECT_EQ(tracker->errorReports()[0].message, "📑 Failed to load terms update config");
    EXPECT_EQ(logLines("Loaded terms update config: "), 1u);
}

TEST_F(PopoverRootTest, OpeningSendsOneEventAndNotificationAndClosingRefreshes) {
    item.togglePopover();  // before the set-up: only a log line
    EXPECT_FALSE(item.popover.isShown());
    EXPECT_EQ(logLines("popover.contentViewController is not initialized"), 1u);

    item.setupPopover();
    int opened = 0;
    auto token = platform::foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(NotificationName::menubarPopoverOpened), nullptr,
        [&](const platform::foundation::Notification&) { ++opened; });
    // Each account refresh publishes the account's state once.
    int accountRefreshes = 0;
    // dropFirst() skips the value a new subscriber receives straight away, so the counter starts
    // at zero and rises only with later publications.
    auto refreshes = AccountController::shared().isPremium.publisher().dropFirst().sink([&](bool) { ++accountRefreshes; });
    // TextEdit is the frontmost application; the monitor is told otherwise
    // before each close, which refreshes it.
    const auto textEdit = platform::desktop::loadFixture(simulated, std::filesystem::path(AX_FIXTURES_DIR) / "textedit.json");
    simulated.activate(textEdit);
    loop.advance(700ms);
    // With an update and an error present together, the event has to report "pending update": the
    // update wins over the error.
    UpdateController::shared().isUpdateAvailable = true;
    Checker::shared().status = CheckerStatus::error(TextFieldError(TextFieldError::Category::runtimeError));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        item.togglePopover();
        loop.runUntilIdle();
        EXPECT_TRUE(item.popover.isShown());
        EXPECT_EQ(opened, opening);
        EXPECT_EQ(accountRefreshes, opening);
        const auto sent = eventsNamed("opened_menubar_popover");
        ASSERT_EQ(sent.size(), std::size_t(opening));
        EXPECT_EQ(sent.back().appID, AppInfo("com.apple.TextEdit").normalizedName());
        EXPECT_EQ(sent.back().properties, (Tracker::Properties{{"notificationState", "pending update"}}));
        EXPECT_TRUE(item.popoverAlignmentTask.has_value());

        // Blanking the focus gives the check after closing its meaning: TextEdit can be back only
        // if the close refreshed the monitor. The second opening's event depends on that too.
        AXMonitor::shared().focus = std::nullopt;
        item.togglePopover();
        EXPECT_FALSE(item.popover.isShown());
        EXPECT_FALSE(item.popoverAlignmentTask.has_value());
        loop.advance(1s);
        ASSERT_TRUE(AXMonitor::shared().focus.get());
        EXPECT_EQ(AXMonitor::shared().focus.get()->app.appInfo.bundleID, "com.apple.TextEdit");
    }
    EXPECT_EQ(opened, 2);
}

// The popover has to hold key status before it can lose it. That is why the application is
// activated first and isKeyWindow() is asserted ahead of the second window.
TEST_F(PopoverRootTest, AnotherKeyWindowClosesThePopover) {
    platform::appkit::Application::shared().activate();
    item.setupPopover();
    item.showPopover();
    loop.runUntilIdle();
    ASSERT_TRUE(item.popover.isShown());
    ASSERT_TRUE(item.popover.contentWindow().isKeyWindow());
    platform::appkit::Window other({100, 100, 200, 200}, platform::appkit::WindowStyleMask::titled);
    other.makeKeyAndOrderFront();
    loop.runUntilIdle();
    EXPECT_FALSE(item.popover.isShown());
}

TEST_F(PopoverRootTest, TheWholePopoverFitsItsWindowWhenShownAndWhenItsContentChanges) {
    item.setupPopover();
    auto& hosting = dynamic_cast<platform::appkit::HostingView&>(*item.popover.contentViewController()->view());
    // Settles pending work, then checks that the host fills the window and that header and footer
    // lie inside it. The window's frame is returned so callers can compare sizes between states.
    const auto headerAndFooterInside = [&](const char* when) -> ui::Rect {
        SCOPED_TRACE(when);
        loop.runUntilIdle();
        auto& host = hosting.host();
        host.update();
        const auto window = item.popover.contentWindow().frame();
        EXPECT_EQ(host.size(), window.size());
        for (const char* part : {"MenuBarPopoverHeaderView", "MBFooterView"}) {
            const auto element = host.find(part);
            if (!element) {
                // ASSERT macros return without a value and so cannot be used in a lambda that
                // returns a Rect. The failure is recorded by hand, and the missing part is skipped
                // before it is dereferenced.
                ADD_FAILURE() << part << " is not shown";
                continue;
            }
            EXPECT_GE(element->frame.minY(), 0) << part;
            EXPECT_GE(element->frame.minX(), 0) << part;
            EXPECT_LE(element->frame.maxY(), window.height + 0.5) << part;
            EXPECT_LE(element->frame.maxX(), window.width + 0.5) << part;
        }
        return window;
    };
    // The tallest set of cards: signed out, an application, settings and debug.
    AccountController::shared().isLoggedIn = false;
    focusOn("com.apple.TextEdit");
    SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(true));
    item.showPopover();
    const auto tallest = headerAndFooterInside("shown with the tallest cards");
    EXPECT_GT(tallest.height, 500);

    SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(false));
    AccountController::shared().isLoggedIn = true;
    const auto shorter = headerAndFooterInside("fewer cards while shown");
    EXPECT_LT(shorter.height, tallest.height);
    // Screen coordinates grow upwards, so maxY is the top edge. If 600 points shrink to 450 under
    // a top at 876, minY rises from 276 to 426 and maxY stays.
    EXPECT_DOUBLE_EQ(shorter.maxY(), tallest.maxY());  // still hangs from the status item

    item.showRatingPrompt = true;
    EXPECT_EQ(headerAndFooterInside("the rating prompt").width, 460);
    // Closed before the flag is cleared, so the narrower width has to be worked out by the next
    // showing and not by an update of the open window.
    item.closePopover();
    item.showRatingPrompt = false;
    item.showPopover();
    EXPECT_EQ(headerAndFooterInside("shown again").width, 380);
    item.closePopover();
}

TEST_F(PopoverRootTest, PopoverStaysInsideTheVisibleFrameOfTheItemsScreen) {
    platform::appkit::Screen left, right;
    left.frame = left.visibleFrame = {0, 0, 1440, 900};
    left.visibleFrame = {0, 0, 1440, 876};
    right.frame = {1440, 0, 1920, 1080};
    right.visibleFrame = {1440, 0, 1920, 1056};
    platform::appkit::Screen::setScreens({left, right});
    item.setupPopover();
    item.showPopover();
    loop.runUntilIdle();
    const auto frame = item.popover.contentWindow().frame();
    const auto itemFrame = item.statusItemScreenFrame();
    ASSERT_TRUE(itemFrame);
    // The right screen begins at x = 1440, exactly where the left one ends. A popover reaching x =
    // 1500 would still be on a display, so the limit checked is the left screen's own edge.
    EXPECT_LE(frame.maxX(), left.visibleFrame.maxX());
    EXPECT_LE(frame.maxY(), left.visibleFrame.maxY());
    EXPECT_GE(frame.minX(), left.visibleFrame.minX());
}

TEST_F(PopoverRootTest, WithoutAStatusButtonOpeningOnlySendsItsEvent) {
    platform::appkit::StatusBar::system().setGivesNoButtonForTesting(true);
    // The setting matters while a controller is being built. It is on for this one construction
    // and off again right after, and this controller stays without a button all the same.
    MenuBarExtraController buttonless;
    platform::appkit::StatusBar::system().setGivesNoButtonForTesting(false);
    EXPECT_EQ(buttonless.statusItem().button(), nullptr);
    buttonless.setupPopover();
    buttonless.showPopover();
    loop.runUntilIdle();
    EXPECT_FALSE(buttonless.popover.isShown());
    EXPECT_EQ(eventsNamed("opened_menubar_popover").size(), 1u);
}

// Uses the shared controller, because the click reaches that one and not the fixture's `item`.
TEST_F(PopoverRootTest, AMouseDownInTheCardPanelClosesTheOpenPopover) {
    auto& menuBar = MenuBarExtraController::shared();
    menuBar.setupPopover();
    ProposalCardController::shared().onClick();  // nothing open: nothing happens
    menuBar.showPopover();
    loop.runUntilIdle();
    ASSERT_TRUE(menuBar.popover.isShown());
    ProposalCardController::shared().onClick();
    EXPECT_FALSE(menuBar.popover.isShown());
    EXPECT_FALSE(menuBar.popoverAlignmentTask.has_value());
}

}  // namespace popover_root_tests
}  // namespace Scribora::testing
