/*
 * Checks the card background and the footer of the popover in hosted views. The background tests
 * look for the colour or blur in the view dump and measure the padding. The footer tests tap the
 * heart at set intervals on the simulated clock and read the debug flag from the store, with a
 * StoredBoolSetting carrying the value between view and store.
 */
#include "Scribora/menu-bar/MBFooterView.hpp"
#include "Scribora/menu-bar/MenuBarCardBackground.hpp"
#include "Scribora/menu-bar/StoredBoolSetting.hpp"
#include "Scribora/menu-bar/tests/MenuBarTest.hpp"
#include "Scribora/settings-store/SettingsKeys.hpp"
#include "Scribora/settings-store/SettingsStore.hpp"
#include "platform/ui/Host.hpp"

#include <gmock/gmock.h>

namespace Scribora::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
namespace ui = platform::ui;

class ChromeAndFooterTest : public MenuBarTest {
protected:
    // Reads the store and not the binding, so it proves that a switch was really written. An
    // absent key counts as off.
    bool debugMode() const { return SettingsStore::shared().defaults().boolean(SettingsKey::debugMode).value_or(false); }
};

TEST_F(ChromeAndFooterTest, CardChromeDrawsItsColourOrTheBlur) {
    ui::ViewHost colored([] { return menuBarCardBackground(ui::Text("card"), ui::Color::asset("color-bgnd-default")); },
                         {200, 60});
    ui::ViewHost blurred([] { return menuBarCardBackground(ui::Text("card")); }, {200, 60});
    EXPECT_THAT(colored.dump(), Not(HasSubstr("BackgroundBlurView")));
    EXPECT_THAT(colored.dump(), HasSubstr("color-bgnd-default"));
    EXPECT_THAT(blurred.dump(), HasSubstr("BackgroundBlurView"));

    // The content sits inside the padding; radius 0 keeps the same padding.
    ui::ViewHost square([] { return MenuBarCardBackgroundModifier{std::nullopt, 0, 12}.apply(ui::Text("card")); },
                        {200, 60});
    ui::ViewHost bare([] { return ui::Text("card"); });
    // The bare text gives the base size. Padding of 12 on both sides adds 24 to each dimension,
    // and the blurred card has to reach the same size with its default values.
    const auto text = bare.fittingSize();
    for (auto* host : {&blurred, &square}) {
        const auto fitting = host->fittingSize();
        EXPECT_DOUBLE_EQ(fitting.width, text.width + 24);
        EXPECT_DOUBLE_EQ(fitting.height, text.height + 24);
    }
}

TEST_F(ChromeAndFooterTest, FiveQuickClicksOnTheHeartSwitchTheDebugMode) {
    StoredBoolSetting setting(SettingsKey::debugMode, false);
    ui::ViewHost host([&setting] { return ui::View(MBFooterView{setting.binding()}); }, {380, 20});
    // Links changes of the setting to the view, so that host.update further down shows the other
    // heart.
    host.observe(setting);
    const auto clicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            host.find("MBFooterHeart")->tap();
            loop.advance(200ms);
        }
        // Without this pause the four clicks and the following five would run on as one series.
        loop.advance(1s);  // the series ends
    };
    EXPECT_EQ(host.find("MBFooterHeart")->text, "\u2764\uFE0F");
    EXPECT_TRUE(host.findText("Made with"));
    EXPECT_TRUE(host.findText("by Scribora"));

    clicks(4);
    EXPECT_FALSE(debugMode());
    clicks(5);
    EXPECT_TRUE(debugMode());
    host.update();
    EXPECT_EQ(host.find("MBFooterHeart")->text, "\U0001F499");
    // Ten quick clicks are two series of five: on to off, then off to on. The flag ends where it
    // began.
    clicks(10);
    EXPECT_TRUE(debugMode());  // switched twice

    // Slow clicks never make a series.
    for (int i = 0; i < 5; ++i) {
        // The flag is on at this point, so five clicks wrongly taken as a series would turn it
        // off.
        host.find("MBFooterHeart")->tap();
        loop.advance(600ms);
    }
    EXPECT_TRUE(debugMode());
}

TEST_F(ChromeAndFooterTest, DebugModeSetElsewhereShowsTheBlueHeartAtOnce) {
    SettingsStore::shared().defaults().set(SettingsKey::debugMode, platform::foundation::PropertyValue(true));
    StoredBoolSetting setting(SettingsKey::debugMode, false);
    ui::ViewHost host([&setting] { return ui::View(MBFooterView{setting.binding()}); }, {380, 20});
    EXPECT_EQ(host.find("MBFooterHeart")->text, "\U0001F499");
}

}  // namespace
}  // namespace Scribora::testing
