// The animated picture view as drawn: a known picture plays its frames at
// the size given, an unknown one leaves an empty square of that size.

#include "Scribora/onboarding/AnimatedImageView.hpp"
#include "Scribora/onboarding/tests/OnboardingTest.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/Render.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace Scribora::testing {
namespace {

namespace ui = platform::ui;

class AnimatedImageViewTest : public OnboardingTest {
protected:
    static bool isBlank(const ui::Bitmap& bitmap) {
        return std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](std::uint8_t p) { return p == 0; });
    }
};

TEST_F(AnimatedImageViewTest, AKnownPicturePlaysItsFramesAtTheGivenSize) {
    ui::ViewHost host([] { return ui::View(AnimatedImageView{"character_reading_small", {120, 120}}); }, {120, 120});
    const auto element = host.find("character_reading_small");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->frame.size(), (ui::Size{120, 120}));
    const auto first = host.render();
    EXPECT_FALSE(isBlank(first));
    advance(0.25);
    EXPECT_EQ(host.render().pixels, first.pixels);
    advance(0.25);
    const auto second = host.render();
    EXPECT_NE(second.pixels, first.pixels);
    // Three frames of half a second, then round again.
    advance(1);
    EXPECT_EQ(host.render().pixels, first.pixels);
}

TEST_F(AnimatedImageViewTest, AnUnknownPictureShowsAnEmptyImageOfThatSize) {
    ui::ViewHost host([] { return ui::View(AnimatedImageView{"no_such_picture", {80, 60}}); }, {80, 60});
    const auto element = host.find("no_such_picture");
    ASSERT_TRUE(element);
    EXPECT_EQ(element->frame.size(), (ui::Size{80, 60}));
    EXPECT_TRUE(isBlank(host.render()));
    host.invalidate();
    advance(1);
    EXPECT_TRUE(isBlank(host.render()));
}

}  // namespace
}  // namespace Scribora::testing
