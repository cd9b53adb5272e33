/*
 * Tests a single button in a square of 24 points. Corner rounding is read from the pixels of a
 * rendered bitmap, while the faded icon and the hover colour are looked up by name in the dumped
 * view tree. Clicks are counted by the action given to the button.
 */
#include "Scribora/widget/WidgetButton.hpp"
#include "Scribora/widget/tests/WidgetViewTest.hpp"
#include "platform/ui/Host.hpp"

#include <gtest/gtest.h>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

class WidgetButtonTest : public WidgetViewTest {};

TEST_F(WidgetButtonTest, RoundsTheCornersOfTheSideItIsGiven) {
    struct Case {
        WidgetRounding rounding;
        bool topLeft, topRight, bottomLeft, bottomRight;  // rounded corners
    };
    const Case cases[] = {
        {WidgetRounding::none, false, false, false, false},
        {WidgetRounding::full, true, true, true, true},
        {WidgetRounding::leading, true, false, true, false},
        {WidgetRounding::trailing, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rounding));
        ui::ViewHost host([&] { return WidgetButton(c.rounding, WidgetButton::Icon{"icon_settings"}, [] {}).body(); },
                          {24, 24});
        const ui::Bitmap bitmap = host.render(2);
        // A pixel 1 pt inside each corner lies outside a 12 pt arc.
        auto painted = [&](int x, int y) { return bitmap.at(x, y).a > 0; };
        // The bitmap has two pixels per point, so pixel 2 is at 1 pt and 45 at about 22.5 pt.
        // Point (1, 1) is about 15.6 pt from the arc's centre at (12, 12), beyond the radius of
        // 12, so a rounded corner leaves it empty.
        EXPECT_EQ(painted(2, 2), !c.topLeft);
        EXPECT_EQ(painted(45, 2), !c.topRight);
        EXPECT_EQ(painted(2, 45), !c.bottomLeft);
        EXPECT_EQ(painted(45, 45), !c.bottomRight);
        // This pixel is at (12, 1), 11 pt from that centre and so inside even a fully rounded
        // shape.
        EXPECT_TRUE(painted(24, 2)) << "the middle of an edge is always drawn";
    }
}

TEST_F(WidgetButtonTest, ADisabledButtonFadesItsIconIgnoresClicksAndStillLightsUpUnderThePointer) {
    int clicks = 0;
    bool isEnabled = true;
    ui::ViewHost host(
        [&] {
            return WidgetButton(WidgetRounding::none, WidgetButton::Icon{"icon_paraphraser_button"}, [&] { ++clicks; })
                .body()
                .disabled(!isEnabled);
        },
        {24, 24});
    EXPECT_TRUE(host.click({1, 1})) << "the whole square takes clicks";
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(host.dump().find("opacity(1)"), std::string::npos);

    isEnabled = false;
    // The host does not watch the captured bool, so without this the enabled button would stay in
    // place.
    host.invalidate();
    host.click({12, 12});
    EXPECT_EQ(clicks, 1);
    const std::string disabled = host.dump();
    EXPECT_NE(disabled.find("opacity(0.5)"), std::string::npos);
    EXPECT_NE(disabled.find("asset(color-bgnd-default)"), std::string::npos);

    host.mouseMoved({12, 12});
    loop.runUntilIdle();  // the hover is applied on the next pass
    // The neutral colour stands for the hover and was not asked for before; its absence after the
    // pointer leaves shows that the highlight does not stick.
    EXPECT_NE(host.dump().find("asset(color-bgnd-neutral-default)"), std::string::npos);
    host.mouseExited();
    loop.runUntilIdle();
    EXPECT_EQ(host.dump().find("asset(color-bgnd-neutral-default)"), std::string::npos);
}

}  // namespace
}  // namespace Scribora::testing
