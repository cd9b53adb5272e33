/*
 * Checks how MenuBarExtraController turns shared application state into the picture, title, badges
 * and accessibility values of the status item. The cases write to the shared Checker,
 * UpdateController and SettingsStore, run the event loop so that the controller catches up, and
 * then read the result as a StatusItemLook or as a list of visible badges. Further cases cover the
 * loading of the icons and the search for the item's frame when the status bar gives no button.
 * Since the state is shared by the process, the fixture and the table loop set it back before a
 * new controller is made.
 */
#include "Scribora/app-shell/AssetCatalogue.hpp"
#include "Scribora/app-shell/AssetSymbols.hpp"
#include "Scribora/checking/Checker.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/installation/UpdateController.hpp"
#include "Scribora/menu-bar/MenuBarExtraController.hpp"
#include "Scribora/menu-bar/MenuBarHintController.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/menu-bar/tests/StatusItemLook.hpp"
#include "Scribora/settings-store/NotificationNames.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/accessibility/ProcessTrust.hpp"
#include "platform/appkit/Panel.hpp"
#include "platform/appkit/Screen.hpp"
#include "platform/appkit/Window.hpp"
#include "platform/foundation/NotificationCenter.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using MXCore::TextFieldError;
using State = MenuBarExtraController::NotificationState;

// The item counts the sum of both kinds: counts(90, 9) shows as 99.
ProposalCounts counts(int grammar, int style = 0) {
    ProposalCounts made;
    made.grammar = grammar;
    made.style = style;
    return made;
}

using Look = StatusItemLook;

class StatusItemTest : public MenuBarTest {
protected:
    // The widget setting changes the expected look: while checking, the item is dimmed and spins
    // with the widget off, but stays at full opacity without a spinner with it on. Off is the
    // starting point here.
    StatusItemTest() {
        UpdateController::shared().resetForTesting();
        SettingsStore::shared().setShowFloatingWidget(false);
    }
    // The status bar is shared too, so the no-button switch is turned off here even if a case ends
    // before doing so itself.
    ~StatusItemTest() override {
        UpdateController::shared().resetForTesting();
        platform::appkit::StatusBar::system().setGivesNoButtonForTesting(false);
    }

    static Look lookOf(MenuBarExtraController& item) { return Look::of(item); }

    // Lists every visible dot in a fixed order, so a case that expects one dot also fails when a
    // second one shows.
    static std::vector<std::string> visibleBadges(MenuBarExtraController& item) {
        std::vector<std::string> shown;
        if (!item.premiumBadge().isHidden()) shown.push_back("premium");
        if (!item.updateBadge().isHidden()) shown.push_back("update");
        if (!item.warningBadge().isHidden()) shown.push_back("warning");
        return shown;
    }

    // Changes of the checker reach the controller by way of the loop; the look is read after the
    // loop has gone idle.
    void setStatus(CheckerStatus status) {
        Checker::shared().status = std::move(status);
        loop.runUntilIdle();
    }
};

TEST_F(StatusItemTest, IconStatesFollowTheStatusPauseAndWidgetSetting) {
    const CheckerStatus error = CheckerStatus::error(TextFieldError(TextFieldError::Category::runtimeError));
    // One table line: `before` is the status the controller is created under, blocked if empty,
    // and `status` the one it then changes to. An empty `pause` leaves checking unpaused.
    struct Row {
        const char* name;
        std::optional<CheckerStatus> before;
        CheckerStatus status;
        std::optional<CheckingPauseState> pause;
        bool widget;
        Look look;
        std::vector<std::string> badges;
    };
    const auto paused = Look{"menubar_icon_pause", "", 1, false, false, false, "Paused", std::nullopt};
    // The first argument of proposals() is what gets counted, the second only brings the premium
    // dot: two paywalled proposals still read as Done with 0. Counts up to 99 have a picture of
    // their own. At 100 the picture gives way to an infinity sign as title, while the
    // accessibility value keeps the exact 100. A pause replaces the picture and the label, but the
    // value stays if the status has a count, as in the timed pause with 3.
    const Row rows[] = {
        {"none available", {}, CheckerStatus::proposals({}, {}), {}, false,
         {"icon_check", "", 1, true, false, false, "Done", "0"}, {}},
        {"one", {}, CheckerStatus::proposals(counts(1), {}), {}, false,
         {"errorCount-1", "", 1, true, false, false, "Matches", "1"}, {}},
        {"ninety-nine", {}, CheckerStatus::proposals(counts(90, 9), {}), {}, false,
         {"errorCount-99", "", 1, true, false, false, "Matches", "99"}, {}},
        {"a hundred", {}, CheckerStatus::proposals(counts(100), {}), {}, false,
         {"", "\u221E", 1, true, false, false, "Matches", "100"}, {}},
        {"paywalled only", {}, CheckerStatus::proposals({}, counts(2)), {}, false,
         {"icon_check", "", 1, true, false, false, "Done", "0"}, {"premium"}},
        {"error", {}, error, {}, false, {"menubar_icon_error", "", 1, false, false, false, error.description(), {}},
         {"warning"}},
        {"checking after blocked", CheckerStatus::blocked(), CheckerStatus::checking(), {}, false,
         {"menubar_icon_logo_fill", "", 0.5, true, true, true, "Checking", {}}, {}},
        {"sentences split", CheckerStatus::done(), CheckerStatus::sentenceSplittingDone(), {}, false,
         {"icon_check", "", 1, true, true, true, CheckerStatus::sentenceSplittingDone().description(), {}}, {}},
        {"done", {}, CheckerStatus::done(), {}, false, {"icon_check", "", 1, true, false, false, "Done", {}}, {}},
        {"timed pause", {}, CheckerStatus::proposals(counts(3), {}),
         CheckingPauseState::pausedUntil(platform::runtime::wallNow() + 5min), false,
         {"menubar_icon_pause", "", 1, false, false, false, "Paused", "3"}, {}},
        {"pause until restart", {}, CheckerStatus::done(), CheckingPauseState::pausedIndefinitely(), false, paused, {}},
        {"application disabled", {}, CheckerStatus::appDisabled(), {}, false,
         {"menubar_icon_pause", "", 1, false, false, false, CheckerStatus::appDisabled().description(), {}}, {}},
        {"widget on", {}, CheckerStatus::checking(), {}, true,
         {"menubar_icon_logo_fill", "", 1, true, false, false, "Checking", {}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsStore::shared().setShowFloatingWidget(row.widget);
        // The previous row may have left a pause behind; it has to go before the next controller
        // is created.
        Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
        Checker::shared().status = row.before.value_or(CheckerStatus::blocked());
        MenuBarExtraController item;
        loop.runUntilIdle();
        // Set after the controller exists, so that the pause arrives as a change and not as the
        // state it started with.
        if (row.pause) Checker::shared().checkingPauseState = *row.pause;
        setStatus(row.status);
        EXPECT_EQ(lookOf(item), row.look);
        EXPECT_EQ(visibleBadges(item), row.badges);
    }
}

TEST_F(StatusItemTest, ResumingShowsTheNextStatusPicture) {
    MenuBarExtraController item;
    loop.runUntilIdle();
    setStatus(CheckerStatus::proposals(counts(2), {}));
    EXPECT_EQ(lookOf(item).image, "errorCount-2");
    Checker::shared().setCheckingPaused(true, std::nullopt);
    loop.runUntilIdle();
    EXPECT_EQ(lookOf(item).image, "menubar_icon_pause");
    // The loop does not run between the end of the pause and the new status. The look must come
    // out as the new count of 4, neither the pause picture nor the earlier 2.
    Checker::shared().checkingPauseState = CheckingPauseState::notPaused();
    setStatus(CheckerStatus::proposals(counts(4), {}));
    EXPECT_EQ(lookOf(item), (Look{"errorCount-4", "", 1, true, false, false, "Matches", "4"}));
}

TEST_F(StatusItemTest, BadgesShowOneDotByPriority) {
    MenuBarExtraController item;
    loop.runUntilIdle();

    // Both an update and an error ask for a dot now; the update wins and the warning stays hidden.
    UpdateController::shared().isUpdateAvailable = true;
    setStatus(CheckerStatus::error(TextFieldError(TextFieldError::Category::runtimeError)));
    EXPECT_EQ(item.notificationState(), State::pendingUpdate);
    EXPECT_EQ(visibleBadges(item), std::vector<std::string>{"update"});
    UpdateController::shared().isUpdateAvailable = false;

    // Untrusted after onboarding: the warning dot until the trust comes back.
    SettingsStore::shared().setOnboardingCompleted(true);
    // Replaces the error, so that a warning dot further down can come from the lost trust alone.
    setStatus(CheckerStatus::done());
    platform::accessibility::ProcessTrust::setTrusted(false);
    // Posted after the trust has changed, so whoever handles it reads the new value.
    platform::foundation::NotificationCenter::defaultCenter().post(
        std::string(NotificationName::accessibilityPermissionsChanged));
    loop.runUntilIdle();
    EXPECT_EQ(visibleBadges(item), std::vector<std::string>{"warning"});
    platform::accessibility::ProcessTrust::setTrusted(true);
    platform::foundation::NotificationCenter::defaultCenter().post(
        std::string(NotificationName::accessibilityPermissionsChanged));
    loop.runUntilIdle();
    EXPECT_TRUE(visibleBadges(item).empty());
}

TEST_F(StatusItemTest, BadgesRefreshTenSecondsAfterCreation) {
    MenuBarExtraController item;
    loop.runUntilIdle();
    // Set once the work queued at creation is done. Nothing may show at 9.999 seconds, and the dot
    // has to be there at 10.
    UpdateController::shared().isUpdateAvailable = true;  // no icon event follows
    loop.advance(10s - 1ms);
    EXPECT_TRUE(visibleBadges(item).empty());
    loop.advance(1ms);
    EXPECT_EQ(visibleBadges(item), std::vector<std::string>{"update"});
}

TEST_F(StatusItemTest, AMissingIconIsLoggedAndDrawnAsAnEmptyTemplateOf16Points) {
    using Icons = MenuBarExtraController::Icons;
    struct Row {
        const char* asset;
        const char* message;
        // A pointer to member lets the loop pick the field that belongs to the missing asset.
        platform::appkit::Image Icons::*icon;
    };
    const Row rows[] = {
        {"menubar_icon_logo", "Logo icon not found", &Icons::logo},
        {"menubar_icon_logo_fill", "Logo filled icon not found", &Icons::logoFilled},
        {"menubar_icon_pause", "Pause icon not found", &Icons::pause},
        {"icon_check", "Check icon not found", &Icons::check},
        {"menubar_icon_error", "Error icon not found", &Icons::error},
        {"menubar_icon_background", "Background icon not found", &Icons::background},
        {"menubar_icon_loading", "Loading icon not found", &Icons::loading},
    };
    const auto catalogue = AssetCatalogue::ofBundle(resourceBundle());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asset);
        const std::string missing = row.asset;
        // Hides one asset per round and answers for the others from the real catalogue.
        platform::ui::setAssetImageResolver([&catalogue, missing](const std::string& name) {
            return name == missing ? std::nullopt : catalogue.image(name);
        });
        logs.clear();
        const Icons icons = Icons::load();
        // One line in total and one with this row's message: no other icon was reported as
        // missing.
        EXPECT_EQ(logLines("icon not found"), 1u);
        EXPECT_EQ(logLines(row.message), 1u);
        const auto& image = icons.*row.icon;
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.size, (platform::ui::Size{16, 16}));
        EXPECT_TRUE(image.isTemplate);
        // The filled logo stands for the remaining icons: its name may be empty only in the round
        // that hides it.
        EXPECT_EQ(icons.logoFilled.name.empty(), missing == "menubar_icon_logo_fill") << "the others load";
    }
    // The last resolver refers to the local catalogue and must be replaced before this function
    // returns. The loop above uses no ASSERT, so a failed check cannot skip this line.
    installAssetCatalogue();
}

TEST_F(StatusItemTest, ButtonCarriesItsAccessibilityAndTheSettingDecidesVisibility) {
    SettingsStore::shared().setShowMenuBarExtrasIcon(true);
    MenuBarExtraController shown;
    const auto& accessibility = shown.statusItem().button()->accessibility();
    EXPECT_TRUE(accessibility.isElement);
    EXPECT_EQ(accessibility.identifier, "ScriboraMenuBarExtraButton");
    EXPECT_EQ(accessibility.title, "Scribora");
    EXPECT_TRUE(shown.statusItem().isVisible());
    EXPECT_EQ(shown.statusItem().button()->subviews().size(), 6u);

    SettingsStore::shared().setShowMenuBarExtrasIcon(false);
    MenuBarExtraController hidden;
    EXPECT_FALSE(hidden.statusItem().isVisible());
}

// Without a button the item's frame is looked up in this application's own
// accessibility tree: the first element whose identifier holds the button's
// among its words, brought back from top-down to screen coordinates.
TEST_F(StatusItemTest, WithoutAButtonTheFrameComesFromTheOwnAccessibilityTree) {
    namespace appkit = platform::appkit;
    namespace ui = platform::ui;
    // A screen not as tall as twice the view's height: a missing flip shows.
    appkit::Screen screen;
    // The view found below spans 530 to 552 from the bottom, which is 148 from the top of a
    // 700-point screen. Without the flip back the result would be 148 instead of 530; on a screen
    // of 1082 points both would be 530.
    screen.frame = {0, 0, 1000, 700};
    screen.visibleFrame = {0, 0, 1000, 678};
    appkit::Screen::setScreens({screen});
    SettingsStore::shared().setShowMenuBarExtrasIcon(true);
    // Switched on just while this controller is created, so that later ones get a button again.
    appkit::StatusBar::system().setGivesNoButtonForTesting(true);
    MenuBarExtraController buttonless;
    appkit::StatusBar::system().setGivesNoButtonForTesting(false);
    ASSERT_EQ(buttonless.statusItem().button(), nullptr);
    EXPECT_EQ(buttonless.statusItem().window().contentView()->accessibility().identifier, "");
    // No element carries the identifier yet, so there is no frame to give.
    EXPECT_EQ(buttonless.statusItemScreenFrame(), std::nullopt);

    appkit::Panel window({300, 500, 200, 100}, appkit::WindowStyleMask::borderless);
    auto content = std::make_shared<appkit::View>();
    window.setContentView(content);
    // A word that only starts with the identifier does not count.
    auto lookalike = std::make_shared<appkit::View>(ui::Rect{0, 0, 10, 10});
    lookalike->accessibility().isElement = true;
    lookalike->accessibility().identifier = "ScriboraMenuBarExtraButtonShadow";
    // Views that are no accessibility element, or hidden, are not in the tree.
    auto silent = std::make_shared<appkit::View>(ui::Rect{50, 50, 22, 22});
    silent->accessibility().identifier = "ScriboraMenuBarExtraButton";
    auto hidden = std::make_shared<appkit::View>(ui::Rect{60, 60, 22, 22});
    hidden->accessibility().isElement = true;
    hidden->accessibility().identifier = "ScriboraMenuBarExtraButton";
    hidden->setHidden(true);
    // The wanted view sits inside a group, so its frame is right only if the offsets of both
    // levels are added.
    auto group = std::make_shared<appkit::View>(ui::Rect{10, 20, 100, 60});
    auto stand = std::make_shared<appkit::View>(ui::Rect{10, 10, 22, 22});
    stand->accessibility().isElement = true;
    // Two words, the second being the whole identifier: comparing the full string would miss it.
    stand->accessibility().identifier = "Stand-in ScriboraMenuBarExtraButton";
    group->addSubview(stand);
    // The three decoys come before the group, so a search that accepted one of them would return
    // its frame first, such as (300, 500, 10, 10) for the lookalike.
    for (const auto& view : {lookalike, silent, hidden, group}) content->addSubview(view);
    window.orderFront();

    // (300 + 10 + 10, 500 + 20 + 10) bottom-up is the view's lower-left corner.
    const ui::Rect expected{320, 530, 22, 22};
    EXPECT_EQ(buttonless.statusItemScreenFrame(), expected);
    // The hint hangs from the same frame: its top edge is the item's.
    MenuBarHintController hints(buttonless, AXMonitor::shared());
    ASSERT_TRUE(hints.updateHintPosition());
    EXPECT_EQ(hints.window.frame().maxY(), expected.maxY());

    window.orderOut();
    // The frame is looked up anew on each call: once the window is out, the earlier result is gone
    // and the hint can no longer be placed.
    EXPECT_EQ(buttonless.statusItemScreenFrame(), std::nullopt);
    EXPECT_FALSE(hints.updateHintPosition());
}

}  // namespace
}  // namespace Scribora::testing
