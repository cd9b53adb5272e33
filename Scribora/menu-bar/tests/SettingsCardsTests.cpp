/*
 * Taps switches on the menu bar's settings card and debug settings card in a hosted view and
 * checks what the taps leave behind. A tap ends in the shared SettingsStore and, depending on the
 * switch, also in WidgetState or the tracker, so the cases read those places and not the view
 * alone. The event loop and the tracker come from the MenuBarTest base. WidgetState is shared by
 * the whole process, which is why the fixture's destructor turns its debug bounds off again.
 */
#include "Scribora/account/CurrentIDToken.hpp"
#include "Scribora/account/UserProfile.hpp"
#include "Scribora/menu-bar/MenuBarCards.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/widget/WidgetState.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using platform::foundation::PropertyValue;
using platform::foundation::UserDefaults;

class SettingsCardsTest : public MenuBarTest {
protected:
    ~SettingsCardsTest() override { WidgetState::shared().showDebugBounds = false; }

    // An empty optional is not equal to false, so a comparison with false passes only if boolean()
    // gave a value; an absent one fails.
    static std::optional<bool> stored(const char* key) { return SettingsStore::shared().defaults().boolean(key); }

    PauseCheckingViewModel pauseModel;
};

TEST_F(SettingsCardsTest, AICursorSwitchStoresOnOrOffAndUpdatesTheUserProperties) {
    auto& store = SettingsStore::shared();
    // Starting from on makes the first tap below mean off.
    store.setHasAICursorEnabled(true);
    ui::ViewHost host([this] { return ui::View(MBSettingsCardView{CheckerTasks::shared(), pauseModel}); }, {356, 200});
    const std::string label = "AI cursor";
    EXPECT_EQ(host.find(label)->value, "1");
    EXPECT_TRUE(host.find("MBPauseCheckingRowView"));

    ASSERT_TRUE(host.find(label)->tap());
    EXPECT_EQ(store.defaults().string(SettingsKey::hasParaphrasingTriggerEnabled), "off");
    // The count runs on through the test: 1 after the first tap shows that the setter call above
    // added no update of its own.
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
    ASSERT_TRUE(host.find(label)->tap());
    EXPECT_EQ(store.defaults().string(SettingsKey::hasParaphrasingTriggerEnabled), "on");
    EXPECT_EQ(tracker->userPropertyUpdates(), 2);
    EXPECT_TRUE(tracker->events().empty());
}

TEST_F(SettingsCardsTest, OutlineSwitchReadsEitherSettingAndWritesBothAndTheWidgetOnlyWhenItDiffers) {
    auto defaults = SettingsStore::shared().defaults();
    const auto outline = MBDebugSettingsCardView::outlineBinding();
    // The switch reads as on if either key is true; a false result needs both to be false.
    for (const auto& [views, widget, on] : std::vector<std::tuple<bool, bool, bool>>{
             {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}}) {
        defaults.set(SettingsKey::debugViewOutlines, PropertyValue(views));
        defaults.set(SettingsKey::debugShowWidgetBounds, PropertyValue(widget));
        EXPECT_EQ(outline.get(), on) << views << widget;
    }

    int announcements = 0;
    // dropFirst skips the value delivered on subscribing, so the counter sees later changes only.
    auto counting = WidgetState::shared().showDebugBounds.publisher().dropFirst().sink([&](bool) { ++announcements; });
    // The last table row left both keys true, so this write has to turn both of them off.
    outline.set(false);
    EXPECT_EQ(stored(SettingsKey::debugViewOutlines), false);
    EXPECT_EQ(stored(SettingsKey::debugShowWidgetBounds), false);
    EXPECT_EQ(announcements, 0);  // already off
    outline.set(true);
    EXPECT_EQ(stored(SettingsKey::debugViewOutlines), true);
    EXPECT_EQ(stored(SettingsKey::debugShowWidgetBounds), true);
    EXPECT_TRUE(WidgetState::shared().showDebugBounds.get());
    EXPECT_EQ(announcements, 1);
}

TEST_F(SettingsCardsTest, AnalyticsSwitchDisablesAndEnablesTrackingEachTime) {
    ui::ViewHost host([] { return ui::View(MBDebugSettingsCardView{}); }, {356, 300});
    const std::string label = MBDebugSettingsCardView::kDisableAnalyticsLabel;
    // The second round starts from a stored false instead of an untouched key.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host.find(label)->tap());
        // The switch is worded as a negative: on stores true and turns tracking off.
        EXPECT_EQ(stored(SettingsKey::debugDisableUsageAnalytics), true);
        loop.runUntilIdle();
        EXPECT_EQ(host.find(label)->value, "1");
        ASSERT_TRUE(host.find(label)->tap());
        EXPECT_EQ(stored(SettingsKey::debugDisableUsageAnalytics), false);
    }
    EXPECT_EQ(tracker->trackingSwitches(), (std::vector<std::string>{"disable", "enable", "disable", "enable"}));
}

TEST_F(SettingsCardsTest, DebugRowsComeInOrderWithTheirAssets) {
    ui::ViewHost host([] { return ui::View(MBDebugSettingsCardView{}); }, {356, 300});
    EXPECT_TRUE(host.findText("Debug"));
    for (const char* row : {"Show debug inspector", "Enable all apps", "Show view outlines",
                            MBDebugSettingsCardView::kDisableAnalyticsLabel, "Clear settings"}) {
        EXPECT_TRUE(host.find(row)) << row;
    }
    // Five rows give four dividers, one between neighbours.
    EXPECT_EQ(dividerCount(host), 4u);
    ASSERT_TRUE(host.find("Enable all apps")->tap());
    EXPECT_EQ(stored(SettingsKey::debugEnableAllApps), true);
}

TEST_F(SettingsCardsTest, ClearRemovesTheAccountKeysEmptiesTheSuiteAndMarksTheInstallEvent) {
    auto& store = SettingsStore::shared();
    UserProfile profile;
    profile.email = "ada@example.com";
    UserProfile::store(profile);
    store.setUserPhotoURL(platform::foundation::URL::parse("https://photos.example.com/ada.png"));
    setCurrentIDToken("id-token");
    store.setServerType("local");
    // Guards the profile check after the tap, which would pass with nothing cleared if no profile
    // had been stored.
    ASSERT_TRUE(UserProfile::stored());

    ui::ViewHost host([] { return ui::View(MBDebugSettingsCardView{}); }, {356, 300});
    ASSERT_TRUE(host.find("Clear settings")->tap());

    EXPECT_FALSE(UserProfile::stored());
    EXPECT_FALSE(store.defaults().object(SettingsKey::srUserPhotoURL));
    EXPECT_EQ(currentIDToken(), std::nullopt);
    EXPECT_TRUE(store.defaults().dictionaryRepresentation().empty());
    // This marker is read from the standard defaults and not from the store's own, which were just
    // found empty.
    EXPECT_EQ(UserDefaults::standard().boolean("flutter.APP_INSTALL_EVENT"), false);
    EXPECT_TRUE(tracker->events().empty());
}

}  // namespace
}  // namespace Scribora::testing
