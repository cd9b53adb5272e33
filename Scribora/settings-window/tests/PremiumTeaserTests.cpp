// The premium teaser and the upgrade footer as the cards show them: their
// texts by mode, one shown event per appearance, where a click leads signed
// out and signed in, and which application a click names.

#include "Scribora/account/AccountController.hpp"
#include "Scribora/app-shell/AppConstants.hpp"
#include "Scribora/focus-tracking/AXMonitor.hpp"
#include "Scribora/settings-store/AppLogger.hpp"
#include "Scribora/settings-window/PremiumTeaserView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

// Draws the premium teaser and the upgrade footer in a ViewHost, taps their buttons by identifier
// and reads back the texts, the tracked events and the opened addresses. The host calls its
// closure again on a redraw, so a change in the account or in a captured variable shows in the
// same host. The focused application lives in the shared AXMonitor: tests that need one set it
// before the tap, and the destructor clears it so that the next test starts without a focus. The
// account controller is shared as well, and the tests start signed out.
class PremiumTeaserTest : public SettingsTabsTest {
protected:
    ~PremiumTeaserTest() override { AXMonitor::shared().focus.set(std::nullopt); }

    // Keeps the order of recording, so back() is the latest event of that name. The result holds
    // copies and does not grow with later clicks; ask again after a tap to see its event.
    std::vector<test_support::RecordingTracker::TrackedEvent> premiumEventsNamed(const std::string& name) const {
        std::vector<test_support::RecordingTracker::TrackedEvent> named;
        for (const auto& event : tracker->events())
            if (rawValue(event.event) == name) named.push_back(event);
        return named;
    }
    // Fills in nothing but the application's info, which is the part a click's appID is compared
    // with.
    static void focusPremiumTeaserApp(const std::string& bundleID) {
        AXMonitor::Focus focus;
        focus.app.appInfo = AppInfo(bundleID);
        AXMonitor::shared().focus.set(focus);
    }
};

TEST_F(PremiumTeaserTest, TheModeChoosesTheTextsAndEveryOtherModeTheDefaultOnes) {
    struct Case {
        std::optional<std::string> modeID;
        const char* headline;
        const char* description;
    };
    for (const auto& c : {
             Case{"paraphrase", "Let it flow", "Upgrade to Premium to make your text read more smoothly."},
             Case{"formality", "Sound professional", "Upgrade to Premium to make your text more formal."},
             Case{"natural", "Sound natural", "Upgrade to Premium to make your text sound more human."},
             Case{"general", "Write your way", "Upgrade to Premium to rephrase in every style."},
             Case{"all", "Write your way", "Upgrade to Premium to rephrase in every style."},
             Case{std::nullopt, "Write your way", "Upgrade to Premium to rephrase in every style."},
         }) {
        SCOPED_TRACE(c.modeID.value_or("no mode"));
        // Declared before the host because the closure captures it by reference and reads it
        // whenever the host draws. Without a mode id it stays empty, which must give the same
        // texts as "general".
        std::optional<ParaphrasingMode> mode;
        if (c.modeID) mode = ParaphrasingMode{.id = *c.modeID, .supportedLanguages = {}};
        ui::ViewHost host([&] { return PremiumTeaserView{mode, AccountController::shared()}.body(); }, {300, 200});
        EXPECT_TRUE(host.findText(c.headline));
        EXPECT_TRUE(host.findText(c.description));
    }
}

TEST_F(PremiumTeaserTest, EachAppearanceSendsOneShownEventAndSigningInSwitchesTheTitleInPlace) {
    // A plain local that the host's closure reads on each drawing; switching it makes the card
    // leave and come back within one host.
    bool shown = true;
    ui::ViewHost host(
        [&] {
            return shown ? PremiumTeaserView{std::nullopt, AccountController::shared()}.body() : ui::EmptyView();
        },
        {300, 200});
    ASSERT_EQ(host.find("PremiumTeaserButton")->text, "Log in");
    // No invalidate() follows: the change of the account alone must be enough for update() to draw
    // the new title.
    signIn("anna@example.com", false);
    host.update();
    EXPECT_EQ(host.find("PremiumTeaserButton")->text, "Upgrade to Premium");
    // A second appearance of the same card.
    shown = false;
    // The host cannot notice a change of the local variable, so the redraw has to be asked for.
    // The update with the card gone must run before it is shown again, or there would be no second
    // appearance.
    host.invalidate();
    host.update();
    shown = true;
    host.invalidate();
    host.update();
    const auto shownEvents = premiumEventsNamed("shown_premium_teaser");
    // One event for the first drawing and one for the return. The redraw after signing in lies
    // between them and must not count as a third.
    ASSERT_EQ(shownEvents.size(), 2u);
    for (const auto& event : shownEvents) {
        EXPECT_EQ(event.context, TrackerEventContext::three_beam);
        EXPECT_EQ(event.type, TrackerEventType::system);
        EXPECT_FALSE(event.appID);
    }
}

TEST_F(PremiumTeaserTest, SignedOutTheButtonLeadsToTheLoginPageSignedInToTheUpgradePage) {
    focusPremiumTeaserApp("com.apple.mail");
    ui::ViewHost host([] { return PremiumTeaserView{std::nullopt, AccountController::shared()}.body(); }, {300, 200});
    host.find("PremiumTeaserButton")->tap();
    EXPECT_TRUE(premiumEventsNamed("clicked_go_premium_button").empty());
    const auto login = premiumEventsNamed("clicked_login_button");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].context, TrackerEventContext::three_beam);
    // ElementsAre also fixes the number: the click opened exactly one page.
    EXPECT_THAT(opened, ElementsAre(AppConstants::loginURL().absoluteString()));

    // The state is read at the click, not when the view was drawn.
    signIn("anna@example.com", false);
    // The same host is tapped again with no update() in between, so a target fixed at drawing time
    // would show up here as a second login page.
    host.find("PremiumTeaserButton")->tap();
    const auto upgrade = premiumEventsNamed("clicked_go_premium_button");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0].context, TrackerEventContext::three_beam);
    EXPECT_EQ(upgrade[0].type, TrackerEventType::system);
    EXPECT_EQ(upgrade[0].appID, "com.apple.mail");
    // The login page from the first click is still in the list, so the new address is the last
    // one.
    EXPECT_EQ(opened.back(), AppConstants::premiumURL().absoluteString());

    // Nothing focused: the click names no application.
    AXMonitor::shared().focus.set(std::nullopt);
    host.find("PremiumTeaserButton")->tap();
    // Queried afresh, because the vector above was copied before this click and still holds one
    // event.
    EXPECT_FALSE(premiumEventsNamed("clicked_go_premium_button").back().appID);
}

TEST_F(PremiumTeaserTest, TheFooterNamesItsOwnApplicationAndLeadsToTheUpgradePageSignedOutToo) {
    // Mail is focused so that the footer has a wrong application it could name; the checks below
    // expect Scribora's own identifier instead.
    focusPremiumTeaserApp("com.apple.mail");
    ui::ViewHost host([] { return UpgradeToPremiumFooter{}.body(); }, {360, 40});
    EXPECT_TRUE(host.findText("Rephrase this sentence"));
    const auto shownEvents = premiumEventsNamed("shown_premium_teaser");
    ASSERT_EQ(shownEvents.size(), 1u);
    // The shown event carries the footer's own context, while the click below is expected with the
    // context the teaser uses too.
    EXPECT_EQ(shownEvents[0].context, TrackerEventContext::three_beam_footer);

    host.find("UpgradeToPremiumFooterButton")->tap();
    const auto upgrade = premiumEventsNamed("clicked_go_premium_button");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0].context, TrackerEventContext::three_beam);
    // Two empty identifiers would compare as equal, so the main bundle must really have one before
    // the comparison means anything.
    ASSERT_FALSE(mainBundleIdentifier().empty());
    EXPECT_EQ(upgrade[0].appID, mainBundleIdentifier());
    EXPECT_NE(upgrade[0].appID, "com.apple.mail");
    // Nobody is signed in here, yet the footer skips the login page that the teaser would open in
    // this state.
    EXPECT_TRUE(premiumEventsNamed("clicked_login_button").empty());
    EXPECT_THAT(opened, ElementsAre(AppConstants::premiumURL().absoluteString()));
}

}  // namespace
}  // namespace Scribora::testing
