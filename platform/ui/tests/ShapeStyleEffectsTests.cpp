/*
 * Checks gradient colours, the grayscale effect and the width of monospaced digits. The ring and
 * grayscale tests go through renderAlone and read pixels, so they judge what is painted; the
 * others ask the gradient or the host's fitting size directly. Pixel checks allow a tolerance
 * where colours blend or round, and are exact where channels must match or nothing may be drawn.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using Pixel = Bitmap::Pixel;

// The size is in view units, while the bitmap is indexed in pixels, so a caller passing a scale of
// 2 must double its coordinates.
Bitmap renderAlone(View view, Size size, double scale = 1) {
    ViewHost host([view] { return view; }, size);
    return host.render(scale);
}

// The sweep runs from 90 to 450 degrees, so an angle below 90 counts as one turn further on: 0
// becomes 360, which is 270/360 = 0.75 of the way and gives a quarter red.
const AngularGradient kRedToBlue{{{Color::rgb(1, 0, 0), 0}, {Color::rgb(0, 0, 1), 1}}, UnitPoint::center(), Angle::degrees(90),
                                 Angle::degrees(90 + 360)};

TEST(AngularGradientTest, ColoursFollowTheSweepFromTheStartAngle) {
    struct Case { double degrees; RGBA expected; };
    const Case cases[] = {
        {90, {1, 0, 0, 1}},          // the start: the first stop
        {270, {0.5, 0, 0.5, 1}},     // half the sweep
        {-90, {0.5, 0, 0.5, 1}},     // the same direction, one turn apart
        {89.999, {0, 0, 1, 1}},      // just before the full turn: the last stop
        {0, {0.25, 0, 0.75, 1}},     // three quarters round
    };
    for (const auto& c : cases) {
        RGBA got = kRedToBlue.colorAt(Angle::degrees(c.degrees), ColorScheme::light);
        EXPECT_NEAR(got.r, c.expected.r, 1e-3) << c.degrees;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3) << c.degrees;
    }
    AngularGradient empty;
    EXPECT_EQ(empty.colorAt(Angle{}, ColorScheme::light).a, 0) << "no stops draw nothing";
}

TEST(AngularGradientTest, AStrokedRingTakesTheColourOfItsAngleAtEveryScale) {
    for (double scale : {1.0, 2.0}) {
        // The ring spots sampled below lie about 19 units from the centre, inside a stroke 4 wide
        // along a circle of radius 20.
        Bitmap bitmap = renderAlone(Stroke(Shape::circle(), ShapeStyle(kRedToBlue), StrokeStyle{.lineWidth = 4}).frame(40, 40),
                                    {40, 40}, scale);
        auto at = [&](double x, double y) { return bitmap.at(int(x * scale), int(y * scale)); };
        // 90 degrees points down on screen; just clockwise of it (towards the left) the sweep starts, red.
        Pixel nearStart = at(14, 38), top = at(20, 1), right = at(39, 20), centre = at(20, 20);
        // (14, 38) is 6 left of and 18 below the centre, about 18 degrees past the start. That is
        // 5% of the sweep, so red is near 242 and blue near 13.
        EXPECT_GT(nearStart.r, 200);
        EXPECT_LT(nearStart.b, 60);
        EXPECT_NEAR(top.r, top.b, 20) << "half way round, red and blue mixed";
        EXPECT_GT(right.b, 150) << "three quarters round, mostly blue";
        EXPECT_EQ(centre.a, 0) << "only the stroke is painted";
    }
}

TEST(GrayscaleTest, TakesTheColourOutOfEverythingInsideIncludingWhatOverflows) {
    // Centred over the 20 wide square the dot would span x 5 to 15; the offset moves it to 20 to
    // 30, wholly outside the square. Pixel (27, 10) therefore sees only the overflow.
    View dot = View(Color::rgb(0, 0.8, 0)).frame(10, 10).offset(15, 0);
    View content = View(Color::rgb(1, 0, 0)).frame(20, 20).overlay(dot).frame(40, 20, Alignment::leading());
    for (double amount : {1.0, 0.5, 0.0}) {
        Bitmap bitmap = renderAlone(content.grayscale(amount), {40, 20});
        Pixel red = bitmap.at(2, 2), green = bitmap.at(27, 10);
        ASSERT_EQ(red.a, 255);
        ASSERT_EQ(green.a, 255);
        if (amount == 1) {
            EXPECT_EQ(red.r, red.g);
            EXPECT_EQ(red.g, red.b);
            EXPECT_NEAR(red.r, 54, 2) << "the luminance of pure red";
            EXPECT_EQ(green.r, green.g) << "the overlay reaching past the frame is grey too";
        } else if (amount == 0.5) {
            // Half strength lies midway between the colour and its grey: red falls from 255 to
            // about 154 while green rises from 0 to 27.
            EXPECT_NEAR(red.r, (255 + 54) / 2, 2);
            EXPECT_NEAR(red.g, 54 / 2, 2);
        } else {
            EXPECT_EQ(red, (Pixel{255, 0, 0, 255}));
        }
    }
}

TEST(MonospacedDigitTest, DigitsOfAMonospacedDigitFontTakeOneWidth) {
    auto width = [](const std::string& digits) {
        ViewHost host([digits] { return Text(digits).font(Font::custom("OpenSans-SemiBold", 12).monospacedDigit()); });
        return host.fittingSize().width;
    };
    EXPECT_DOUBLE_EQ(width("11"), width("88"));
    EXPECT_DOUBLE_EQ(width("7"), width("0"));
    // The digit setting is part of a font's identity, so two fonts that differ only in it must
    // compare unequal.
    EXPECT_NE(Font::custom("OpenSans-SemiBold", 12).monospacedDigit(), Font::custom("OpenSans-SemiBold", 12));
}

}  // namespace
}  // namespace platform::ui
