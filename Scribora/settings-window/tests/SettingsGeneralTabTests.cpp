// The General tab as the settings window shows it: its switches on a fresh
// store, what each one writes and sends, the widget switch locked with the
// menu-bar icon off, and the copies read again when the tab comes back.

#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "Scribora/settings-window/GeneralSettingsView.hpp"
#include "Scribora/settings-window/tests/SettingsTabsTest.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

// Each test builds GeneralSettingsView in a ViewHost, finds its switches by identifier, taps or
// reads them, and compares what they show with the shared SettingsStore and with the events the
// tracker recorded. The store and tracker come from the base fixture, so a test that wants other
// settings writes them before it makes its host. The view holds copies of the settings, which is
// why a write to the store and the value on screen can differ until the tab is built again.
class GeneralTabTest : public SettingsTabsTest {
protected:
    // Looks the switch up afresh on each call and gives its value as text, "1" for on and "0" for
    // off. The switch must be in the tree, since the result of the search is dereferenced
    // unchecked.
    std::string switchValue(ui::ViewHost& host, const char* identifier) { return host.find(identifier)->value; }
};

TEST_F(GeneralTabTest, OnAnEmptyStoreLoginIsOnTheLaunchWindowShownAndTheWidgetOnAndEnabled) {
    ui::ViewHost host([] { return ui::View(GeneralSettingsView{}); }, {480, 900});
    EXPECT_EQ(switchValue(host, "GeneralSettingsOpenOnSystemLaunch"), "1");
    EXPECT_EQ(switchValue(host, "GeneralSettingsHideLaunchWindow"), "0");
    EXPECT_EQ(switchValue(host, "GeneralSettingsShowFloatingWidget"), "1");
    EXPECT_TRUE(host.find("GeneralSettingsShowFloatingWidget")->isEnabled);
    EXPECT_TRUE(host.find("UserAccountTeaser")) << "nobody is signed in";
    EXPECT_TRUE(host.findText("Open at login"));
}

TEST_F(GeneralTabTest, EachSwitchWritesItsKeyAndOnlyTheLaunchWindowAndWidgetSwitchesSendTheirEvents) {
    auto& store = SettingsStore::shared();
    ui::ViewHost host([] { return ui::View(GeneralSettingsView{}); }, {480, 900});

    // The switch is tapped twice to cover both directions: the store goes from false to true and
    // back, and each tap adds an event.
    ASSERT_TRUE(host.find("GeneralSettingsHideLaunchWindow")->tap());
    EXPECT_TRUE(store.dontShowLaunchWindow());
    EXPECT_EQ(switchValue(host, "GeneralSettingsHideLaunchWindow"), "1");
    ASSERT_TRUE(host.find("GeneralSettingsHideLaunchWindow")->tap());
    EXPECT_FALSE(store.dontShowLaunchWindow());

    ASSERT_TRUE(host.find("GeneralSettingsOpenOnSystemLaunch")->tap());
    EXPECT_FALSE(store.openOnSystemLaunch());
    EXPECT_EQ(switchValue(host, "GeneralSettingsOpenOnSystemLaunch"), "0");

    ASSERT_TRUE(host.find("GeneralSettingsShowFloatingWidget")->tap());
    EXPECT_FALSE(store.showFloatingWidget());

    // Four taps were made above, two on the launch window switch and one on each of the others,
    // and they leave three events in tap order.
    const auto events = tracker->events();
    // A fatal check, because the loop below indexes the events by position.
    ASSERT_EQ(events.size(), 3u) << "the start-at-login switch sends nothing";
    const std::vector<std::pair<TrackerEvent, bool>> expected = {
        {TrackerEvent::toggled_hide_launch_window_on_start, true},
        {TrackerEvent::toggled_hide_launch_window_on_start, false},
        {TrackerEvent::toggled_show_floating_widget, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].event, expected[i].first) << i;
        EXPECT_EQ(events[i].context, TrackerEventContext::settings);
        EXPECT_FALSE(events[i].onlyOnce);
        // The value is optional and is dereferenced next, so an absent one has to end the test
        // here.
        ASSERT_TRUE(events[i].value) << i;
        EXPECT_EQ(*events[i].value, expected[i].second) << i;
        EXPECT_FALSE(events[i].properties);
    }
}

TEST_F(GeneralTabTest, WithoutTheMenuBarIconTheWidgetSwitchIsDimmedAndLockedButShowsItsValue) {
    auto& store = SettingsStore::shared();
    // Both settings are written before the host exists, because the view takes its copies when it
    // is built.
    store.setShowMenuBarExtrasIcon(false);
    store.setShowFloatingWidget(false);
    ui::ViewHost host([] { return ui::View(GeneralSettingsView{}); }, {480, 900});
    const auto widget = host.find("GeneralSettingsShowFloatingWidget");
    EXPECT_FALSE(widget->isEnabled);
    EXPECT_EQ(widget->value, "0");
    // A locked switch refuses the tap and reports false, so the stored value stays false and no
    // event goes out.
    EXPECT_FALSE(widget->tap());
    EXPECT_FALSE(store.showFloatingWidget());
    EXPECT_TRUE(tracker->events().empty());
}

TEST_F(GeneralTabTest, TheTabKeepsItsCopiesWhileShownAndReadsTheStoreWhenBuiltAgain) {
    auto& store = SettingsStore::shared();
    bool shown = true;
    // The builder reads the flag by reference, so changing it and invalidating the host swaps the
    // tab for the other text and back. The two branches carry different ids, which makes them
    // separate views.
    ui::ViewHost host(
        [&] { return shown ? ui::View(GeneralSettingsView{}).id("general") : ui::Text("elsewhere").id("other"); },
        {480, 900});
    EXPECT_EQ(switchValue(host, "GeneralSettingsHideLaunchWindow"), "0");
    // Written elsewhere (the launch window) while the tab is shown.
    store.setDontShowLaunchWindow(true);
    // The flag is still true, so this pass keeps the same tab: the store now says true while the
    // switch goes on showing "0".
    host.invalidate();
    EXPECT_EQ(switchValue(host, "GeneralSettingsHideLaunchWindow"), "0");

    shown = false;
    host.invalidate();
    EXPECT_FALSE(host.find("GeneralSettingsView"));
    shown = true;
    host.invalidate();
    EXPECT_EQ(switchValue(host, "GeneralSettingsHideLaunchWindow"), "1");
}

TEST_F(GeneralTabTest, TheFooterStaysCentredAndShowsThisYear) {
    ui::ViewHost host([] { return ui::View(GeneralSettingsView{}); }, {480, 900});
    const auto footer = host.find("SettingsFooterView")->frame;
    const auto tab = host.find("GeneralSettingsView")->frame;
    // One point of tolerance leaves room for rounding in the layout.
    EXPECT_NEAR(footer.midX(), tab.midX(), 1);
    // The whole text has to match, and any year from 2000 to 2099 passes, so the result does not
    // hang on the clock.
    EXPECT_THAT(host.find("SettingsFooterYear")->text, ::testing::MatchesRegex("© 20[0-9][0-9]"));
}

}  // namespace
}  // namespace Scribora::testing
