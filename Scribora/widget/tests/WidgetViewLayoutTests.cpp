/*
 * Lays the widget view out in a simulated host 96 by 24 points and checks which elements of the
 * pill are shown, where they sit and what they report. The tests change the pointer position, the
 * widget state or the shared smart reply controller, then let the loop and the host settle through
 * shownElements() before comparing frames. Positions are in the host's coordinates, so a click or
 * pointer move must fall inside a frame measured that way. The events and log lines compared come
 * from the recording tools of the base fixture.
 */
#include "Scribora/mail-reply/MailSmartReplyController.hpp"
#include "Scribora/widget/WidgetView.hpp"
#include "Scribora/widget/tests/WidgetViewTest.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;
using Availability = MailSmartReplyController::FeatureAvailability;

// What the toolbox logs when it is asked with nothing selected.
constexpr const char* kToolboxAsked = "showCoreToolsMenu(selectedRange:) > no selection";

// The host is as wide as the expanded pill, four slots of 24 points, so the collapsed pill of two
// slots leaves 48 points free on its left.
class WidgetViewLayoutTest : public WidgetViewTest {
protected:
    // The pill reports its size on a later turn of the loop: let that run
    // while the geometry it writes to still exists.
    ~WidgetViewLayoutTest() override { loop.runUntilIdle(); }

    // Declared before the host because the host's lambda reads both through this fixture; members
    // are destroyed in reverse order, so the host goes first.
    WidgetGeometryState geometry;
    WidgetState state;
    ui::ViewHost host{[this] { return WidgetView(geometry, state, MailSmartReplyController::shared()).body(); },
                      {96, 24}};

    // The frames of the pill's elements that are shown, by identifier.
    std::map<std::string, ui::Rect> shownElements() {
        // The pill is measured after a layout and its size stored on the pass after.
        for (int pass = 0; pass < 3; ++pass) {
            // The order matters: pending work, such as a reported size, has to run before update()
            // can lay out with its result.
            loop.runUntilIdle();
            host.update();
        }
        // Hidden or absent elements get no entry, so comparing the whole map checks the frames and
        // also that nothing else from the list is shown.
        std::map<std::string, ui::Rect> shown;
        for (const char* id : {"WidgetSettingsButton", "WidgetDisableButton", "WidgetSmartReplyButton",
                               "WidgetToolboxButton", "CheckingIndicator", "WidgetPill"})
            if (auto element = host.find(id); element && !element->isHidden) shown[id] = element->frame;
        return shown;
    }
};

TEST_F(WidgetViewLayoutTest, AtRestAPillOfTwoSitsAtTheTrailingEndAndUnderThePointerItGrowsToTheLeft) {
    // Two slots of 24 make a pill of 48, and at the trailing end of 96 it starts at 96 - 48 = 48.
    const std::map<std::string, ui::Rect> collapsed{
        {"WidgetPill", {48, 0, 48, 24}},
        {"WidgetToolboxButton", {48, 0, 24, 24}},
        {"CheckingIndicator", {72, 0, 24, 24}},
    };
    EXPECT_EQ(shownElements(), collapsed);
    EXPECT_EQ(geometry.widgetSize.get(), (ui::Size{48, 24})) << "the measured pill";

    // The point x = 80 lies over the indicator at 72..96, so it is inside the pill even while
    // collapsed.
    host.mouseMoved({80, 12});
    loop.runUntilIdle();
    // Looked up before shownElements() runs its further passes.
    EXPECT_THAT(host.runningAnimations(), ::testing::Contains(ui::Animation::spring(0.24, 0.7, 0)));
    // The toolbox and the indicator keep their x of 48 and 72; the two added buttons fill 0..48.
    const std::map<std::string, ui::Rect> expanded{
        {"WidgetPill", {0, 0, 96, 24}},
        {"WidgetSettingsButton", {0, 0, 24, 24}},
        {"WidgetDisableButton", {24, 0, 24, 24}},
        {"WidgetToolboxButton", {48, 0, 24, 24}},
        {"CheckingIndicator", {72, 0, 24, 24}},
    };
    EXPECT_EQ(shownElements(), expanded);
    EXPECT_EQ(geometry.widgetSize.get(), (ui::Size{96, 24}));
    EXPECT_NE(host.dump().find("frame(width: 96)"), std::string::npos) << "the background grows with it";

    host.mouseExited();
    EXPECT_EQ(shownElements(), collapsed) << "the spacer keeps the indicator in place";
    EXPECT_EQ(geometry.widgetSize.get(), (ui::Size{48, 24}));
}

TEST_F(WidgetViewLayoutTest, AnActiveSmartReplyTakesTheToolboxsPlaceAndReportsThatItIsShown) {
    // The controller is shared by the whole process; the base fixture resets it before and after a
    // test, so the value set here does not leak.
    auto& mail = MailSmartReplyController::shared();
    for (Availability inactive : {Availability::unavailable, Availability::disabled}) {
        mail.featureAvailability = inactive;
        EXPECT_TRUE(shownElements().contains("WidgetToolboxButton"));
    }
    // Six passes with an inactive feature must not have reported anything, which makes the single
    // event below attributable to the change to active.
    EXPECT_TRUE(eventsNamed("widget_interaction").empty());

    mail.featureAvailability = Availability::active;
    auto shown = shownElements();
    EXPECT_FALSE(shown.contains("WidgetToolboxButton"));
    ASSERT_TRUE(shown.contains("WidgetSmartReplyButton"));
    // The same slot the toolbox button had at rest.
    EXPECT_EQ(shown["WidgetSmartReplyButton"], (ui::Rect{48, 0, 24, 24}));
    EXPECT_EQ(host.find("WidgetSmartReplyButton")->label, "Smart reply");
    EXPECT_NE(host.dump().find("PlayerView(mail_reply_icon_light.mov)"), std::string::npos);

    const auto events = eventsNamed("widget_interaction");
    // Exactly one, although shownElements() laid the view out three times: the report follows the
    // button's appearance and not each layout.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Tracker::EventType::system);
    EXPECT_EQ(events[0].context, Tracker::EventContext::floating_widget);
    EXPECT_EQ(events[0].properties->at("action"), "shown-smart-reply");
    EXPECT_EQ(events[0].properties->at("actionSource"), "opened-mail");
    EXPECT_EQ(events[0].properties->at("submissionId"), mail.submissionID.uuidString());

    host.setColorScheme(ui::ColorScheme::dark);
    host.update();
    EXPECT_NE(host.dump().find("PlayerView(mail_reply_icon_dark.mov)"), std::string::npos);
}

TEST_F(WidgetViewLayoutTest, TheToolboxIsDisabledWithoutParaphrasing) {
    shownElements();
    EXPECT_FALSE(host.find("WidgetToolboxButton")->isEnabled);
    // x = 60 is the middle of the toolbox button at 48..72, so the click reaches the button and
    // its lack of effect comes from it being disabled.
    host.click({60, 12});
    loop.runUntilIdle();
    EXPECT_EQ(logLines(kToolboxAsked), 0u);
    EXPECT_TRUE(eventsNamed("widget_interaction").empty());

    state.isParaphrasingAvailable = true;
    // Called for its passes, so that the changed state reaches the laid out button before it is
    // looked up.
    shownElements();
    EXPECT_TRUE(host.find("WidgetToolboxButton")->isEnabled);
    host.click({60, 12});
    loop.runUntilIdle();
    EXPECT_EQ(logLines(kToolboxAsked), 1u);
}

TEST_F(WidgetViewLayoutTest, TheSmartReplyButtonPlaysItsVideo) {
    using namespace std::chrono_literals;
    MailSmartReplyController::shared().featureAvailability = Availability::active;
    shownElements();
    // The 16 pt video in the middle of the button at 48..72, at scale 2.
    auto videoPixels = [](const ui::Bitmap& bitmap) {
        // The button's middle 16 points are 52..68 across and 4..20 down; doubled, that is
        // 104..136 and 8..40. Steps of 2 take one pixel per point, 256 in all.
        std::vector<ui::Bitmap::Pixel> pixels;
        for (int y = 8; y < 40; y += 2)
            for (int x = 104; x < 136; x += 2) pixels.push_back(bitmap.at(x, y));
        return pixels;
    };
    const ui::Bitmap first = host.render(2);
    host.writePNG(::testing::TempDir() + "widget-smart-reply-0ms.png", 2);
    loop.advance(250ms);
    const ui::Bitmap later = host.render(2);
    host.writePNG(::testing::TempDir() + "widget-smart-reply-250ms.png", 2);
    EXPECT_NE(videoPixels(first), videoPixels(later)) << "another frame of the video a quarter second on";
    // Guards the comparison above: a later frame that was wholly transparent could also differ
    // from the first.
    const auto opaque = [](const std::vector<ui::Bitmap::Pixel>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](const auto& p) { return p.a > 0; });
    };
    EXPECT_GT(opaque(videoPixels(later)), 0);
}

}  // namespace
}  // namespace Scribora::testing
