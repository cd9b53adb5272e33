// The apps tab's block list and the enable list as a user meets them: what
// they list and in which order, what each button and switch writes, and
// what the store holds afterwards.

#include "Scribora/settings-store/AppLists.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/EnableAppsList.hpp"
#include "Scribora/settings-window/EnabledAppsSettingsView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

// Hosts the block list and the enable list, works their buttons and switches, and compares the
// drawn rows with the lists in the shared SettingsStore. Tests fill the store first and then build
// the view; after a tap they read both sides again, because a click has to change the stored list
// and the rows together. The two lists are independent, so several tests fill both and check that
// the other one stays as it was. The tracker's count of user property updates shows how many
// refreshes a click caused. The bundle identifiers here serve both as stored entries and as
// expected row labels.
constexpr const char* kAppsMail = "com.apple.mail";
constexpr const char* kAppsPages = "com.apple.iWork.Pages";
constexpr const char* kAppsNotion = "notion.id";
constexpr const char* kAppsBear = "net.shinyfrog.bear";
constexpr const char* kAppsChrome = "com.google.Chrome";

class AppsTabTest : public SettingsTabsTest {
protected:
    // Returns the labels in the order in which the host finds the rows, so a comparison checks
    // order and number as well as content. The rows are labelled with the bundle identifier, not
    // the application's name.
    static std::vector<std::string> rowLabels(ui::ViewHost& host, const char* identifier) {
        std::vector<std::string> labels;
        for (const auto& row : host.findAll(ui::Query::byIdentifier(identifier))) labels.push_back(row.label);
        return labels;
    }
    // Treats a list that was never written like an empty one. Where that difference matters, a
    // test looks at the optional itself.
    static std::vector<std::string> stored(const std::optional<std::vector<std::string>>& list) {
        return list.value_or(std::vector<std::string>{});
    }
};

// ---- the block list ---------------------------------------------------------

TEST_F(AppsTabTest, AnEmptyBlockListShowsItsEmptyStateAndUnblockAllChangesNothing) {
    ui::ViewHost host([] { return ui::View(EnabledAppsSettingsView{}); }, {626, 500});
    EXPECT_TRUE(host.find("BlockAppsListEmpty"));
    EXPECT_TRUE(host.findText("No blocked apps"));
    EXPECT_TRUE(host.findText("Scribora never checks texts in these apps."));
    const auto unblockAll = host.find("AppsListHeaderButton");
    ASSERT_TRUE(unblockAll);
    EXPECT_EQ(unblockAll->text, "Unblock all");
    EXPECT_TRUE(unblockAll->isEnabled);
    ASSERT_TRUE(unblockAll->tap());
    // The click still refreshes the user properties once, although there was nothing to unblock.
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
    // The optional must have no value at all: storing an empty list would already count as a
    // write.
    EXPECT_FALSE(SettingsStore::shared().blockedApps()) << "nothing written";
    EXPECT_GE(host.find("BlockAppsList")->frame.height, EnabledAppsSettingsView::kListMinHeight);
}

TEST_F(AppsTabTest, RemovingBlockedApplicationsTakesOutEveryCopyAndBringsTheEmptyState) {
    auto& store = SettingsStore::shared();
    // Mail is stored twice but must be listed once, so the three entries give two rows.
    store.setBlockedApps(std::vector<std::string>{kAppsMail, kAppsPages, kAppsMail});
    store.setEnabledApps(std::vector<std::string>{kAppsMail});
    ui::ViewHost host([] { return ui::View(EnabledAppsSettingsView{}); }, {626, 500});
    EXPECT_EQ(rowLabels(host, "BlockedAppsListRow"), (std::vector<std::string>{kAppsMail, kAppsPages}));

    // The rows follow the stored order, so button 0 belongs to Mail. Removing one entry instead of
    // every match would leave Mail, Pages reversed in the store and Mail still listed.
    ASSERT_TRUE(host.findAll(ui::Query::byIdentifier("BlockedAppsListRowRemove"))[0].tap());
    EXPECT_EQ(stored(store.blockedApps()), std::vector<std::string>{kAppsPages}) << "one click, both copies";
    EXPECT_EQ(rowLabels(host, "BlockedAppsListRow"), std::vector<std::string>{kAppsPages});
    ASSERT_TRUE(host.find("BlockedAppsListRowRemove")->tap());
    EXPECT_TRUE(stored(store.blockedApps()).empty());
    EXPECT_TRUE(host.find("BlockAppsListEmpty"));
    // One refresh per click, so two in all; the first click took out two copies but does not count
    // twice.
    EXPECT_EQ(tracker->userPropertyUpdates(), 2);
    EXPECT_EQ(stored(store.enabledApps()), std::vector<std::string>{kAppsMail}) << "the enabled list is left alone";
}

TEST_F(AppsTabTest, UnblockAllEmptiesTheListWithOneRefresh) {
    auto& store = SettingsStore::shared();
    store.setBlockedApps(std::vector<std::string>{kAppsMail, kAppsPages, kAppsNotion});
    ui::ViewHost host([] { return ui::View(EnabledAppsSettingsView{}); }, {626, 500});
    ASSERT_EQ(rowLabels(host, "BlockedAppsListRow").size(), 3u);
    ASSERT_TRUE(host.find("AppsListHeaderButton")->tap());
    EXPECT_TRUE(stored(store.blockedApps()).empty());
    EXPECT_TRUE(host.find("BlockAppsListEmpty"));
    // Three applications go in one step. Removing them one by one through the row's action would
    // give three refreshes.
    EXPECT_EQ(tracker->userPropertyUpdates(), 1);
}

TEST_F(AppsTabTest, RowsTellFullSupportFromBetaAndAMissingApplicationShowsTheQuestionMark) {
    // Pages is the one application installed here; the second identifier in the block list has no
    // bundle to take an icon from.
    install(kAppsPages, {}, "Pages");
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{kAppsPages, "com.example.unknown"});
    ui::ViewHost host([] { return ui::View(EnabledAppsSettingsView{}); }, {626, 500});
    const auto support = host.findAll(ui::Query::byIdentifier("AppsListSupport"));
    // The indexes below follow the rows, 0 for Pages and 1 for the unknown application, so the
    // count is asserted before they are used.
    ASSERT_EQ(support.size(), 2u);
    EXPECT_EQ(support[0].text, "Fully supported");
    EXPECT_EQ(support[1].text, "In beta");
    const auto icons = host.findAll(ui::Query::byIdentifier("AppsListIcon"));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_NE(icons[0].imageName, "questionmark.app.dashed");
    EXPECT_EQ(icons[1].imageName, "questionmark.app.dashed");
    // The placeholder must take up the full icon size, or the row of a missing application would
    // be laid out differently.
    EXPECT_DOUBLE_EQ(icons[1].frame.height, 38);
    EXPECT_THAT(host.dump(), ::testing::HasSubstr("opacity(0.5)"));
}

TEST_F(AppsTabTest, AnApplicationBlockedElsewhereWhileTheTabIsOpenAppearsAtTheEnd) {
    SettingsStore::shared().setBlockedApps(std::vector<std::string>{kAppsPages});
    ui::ViewHost host([] { return ui::View(EnabledAppsSettingsView{}); }, {626, 500});
    BlockedApps elsewhere;  // the floating widget's own model
    elsewhere.setAppBlocked(kAppsMail, true);
    // Lets the change made through the other model reach the open tab. The host is not invalidated
    // by hand, so the tab has to notice the change itself.
    loop.runUntilIdle();
    EXPECT_EQ(rowLabels(host, "BlockedAppsListRow"), (std::vector<std::string>{kAppsPages, kAppsMail}));
}

// ---- the enable list --------------------------------------------------------

TEST_F(AppsTabTest, TheEnableListOrdersByPriorityThenByNameAsPlainText) {
    for (const char* id : {kAppsMail, kAppsPages, kAppsNotion, kAppsBear, kAppsChrome}) install(id);
    // The lower-case name tests the plain text order: capital letters come before small ones, so
    // "Zebra" stands before "aardvark", where an order that ignores case would turn them round.
    install("org.example.lower", "aardvark");
    install("org.example.upper", "Zebra");
    // The repeated identifier must appear once in the result, and Notion, which is both a default
    // and enabled, must not appear twice either.
    SettingsStore::shared().setEnabledApps(
        std::vector<std::string>{"org.example.lower", "org.example.upper", kAppsNotion, "org.example.lower"});
    EnabledApps enabled;
    // Asks for the list directly, without a host, so the order is tested apart from the drawing.
    const auto apps = EnableAppsList::displayedApps(enabled);
    std::vector<std::string> ids;
    for (const auto& app : apps) ids.push_back(app.bundleID);
    // Mail and Pages by priority; Bear and Notion are defaults; Chrome is excluded and not enabled.
    EXPECT_THAT(ids, ElementsAre(kAppsMail, kAppsPages, kAppsBear, kAppsNotion, "org.example.upper", "org.example.lower"));
}

TEST_F(AppsTabTest, TheEnableAllButtonFollowsTheSwitches) {
    install(kAppsMail);
    install(kAppsPages);
    install(kAppsChrome);
    auto& store = SettingsStore::shared();
    // Chrome (excluded) enabled elsewhere; Mail enabled and blocked at once.
    store.setEnabledApps(std::vector<std::string>{kAppsMail, kAppsChrome});
    // Mail is now in both lists. Blocking must not switch it off in this one, and the buttons
    // below must not unblock it.
    store.setBlockedApps(std::vector<std::string>{kAppsMail});
    EnabledApps enabled;
    ui::ViewHost host([&] { return ui::View(EnableAppsList{enabled, true}); }, {560, 500});
    // Chrome is excluded but listed here because it is enabled; the last step below shows it gone
    // once it is not.
    EXPECT_EQ(rowLabels(host, "EnableAppsListRow"), (std::vector<std::string>{kAppsMail, kAppsPages, kAppsChrome}));
    // Finds a switch by the application's display name inside its label. With no match it returns
    // "missing", so the comparison fails with a readable value.
    const auto switchOf = [&](const char* id) {
        for (const auto& row : host.findAll(ui::Query::byIdentifier("EnableAppsListRowSwitch")))
            if (row.label.find(AppInfo(id).displayName()) != std::string::npos) return row.value;
        return std::string("missing");
    };
    EXPECT_EQ(switchOf(kAppsMail), "1") << "blocked and still enabled";
    EXPECT_EQ(switchOf(kAppsPages), "0");

    struct Step {
        const char* labelBefore;
        std::vector<std::string> enabledAfter;
        const char* labelAfter;
    };
    // The steps build on each other: each starts from the store and the drawing that the one
    // before left behind, so their order cannot be changed.
    const std::vector<Step> steps = {
        // Pages is off: enable all, then every switch is on.
        {"Enable all", {kAppsMail, kAppsChrome, kAppsPages}, "Disable all"},
        // All on: disable all, and the button offers to enable them again.
        {"Disable all", {}, "Enable all"},
        // Chrome, excluded and no longer enabled, is no longer listed.
        {"Enable all", {kAppsMail, kAppsPages}, "Disable all"},
    };
    for (const auto& step : steps) {
        auto button = host.find("AppsListHeaderButton");
        EXPECT_EQ(button->text, step.labelBefore);
        ASSERT_TRUE(button->tap());
        // The order is compared too. In the first step Mail and Chrome keep their places and Pages
        // is appended; in the last one the list starts empty and gets Mail, then Pages.
        EXPECT_EQ(stored(store.enabledApps()), step.enabledAfter) << step.labelBefore;
        EXPECT_EQ(host.find("AppsListHeaderButton")->text, step.labelAfter);
    }
    EXPECT_EQ(stored(store.blockedApps()), std::vector<std::string>{kAppsMail}) << "the block list is untouched";
    // One refresh for each of the three clicks, however many applications a click switched.
    EXPECT_EQ(tracker->userPropertyUpdates(), 3);
}

TEST_F(AppsTabTest, AClickOnTheRowOrOnItsSwitchTogglesOnce) {
    install(kAppsPages);
    // Stored as an empty list so that Pages starts switched off; the three taps then leave it on,
    // off and on.
    SettingsStore::shared().setEnabledApps(std::vector<std::string>{});
    EnabledApps enabled;
    ui::ViewHost host([&] { return ui::View(EnableAppsList{enabled, false}); }, {560, 400});
    // If a click on the switch also reached the row around it, Pages would be toggled twice and
    // the store would end up without it.
    ASSERT_TRUE(host.find("EnableAppsListRowSwitch")->tap());
    EXPECT_EQ(stored(SettingsStore::shared().enabledApps()), std::vector<std::string>{kAppsPages});
    ASSERT_TRUE(host.find("AppsListName")->tap());
    EXPECT_TRUE(stored(SettingsStore::shared().enabledApps()).empty()) << "the name's click toggles it back";
    ASSERT_TRUE(host.find("AppsListIcon")->tap());
    EXPECT_EQ(stored(SettingsStore::shared().enabledApps()), std::vector<std::string>{kAppsPages});
    EXPECT_EQ(tracker->userPropertyUpdates(), 3);
    EXPECT_EQ(host.find("EnableAppsListRowSwitch")->label, "Check texts in Pages");

    // Without the additional info the list ends after its rows.
    EXPECT_FALSE(host.find("AppsListInfo"));
    // Shares the same model with the first host, so the flag is the one difference between the two
    // lists.
    ui::ViewHost withInfo([&] { return ui::View(EnableAppsList{enabled, true}); }, {560, 400});
    EXPECT_TRUE(withInfo.find("AppsListInfo"));
}

}  // namespace
}  // namespace Scribora::testing
