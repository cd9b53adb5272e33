/*
 * Checks point and rectangle conversion against hand-computed numbers on a layout of four screens.
 * Helpers turn a screen's global frame into its top-down or bottom-up system, and each case names
 * a source system, a target system and the expected numbers. Each conversion is also reversed and
 * must give back the exact starting value. All coordinates are whole numbers, so comparing doubles
 * with == involves no rounding.
 */
#include "coordinate-system/CoordinateSystem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CoordinateSystem {
namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// A screen's two systems from its frame in global space.
CoordinateSystem topDown(const Rect& frame) { return {{frame.minX(), frame.maxY()}, YDirection::topDown}; }
// Both helpers share the left edge; only the horizontal edge that holds the origin differs.
CoordinateSystem bottomUp(const Rect& frame) { return {{frame.minX(), frame.minY()}, YDirection::bottomUp}; }

// The primary screen and three others: to its right (taller), to its left
// (shifted up) and above it.
const Rect kPrimary{0, 0, 1440, 900};
// Its height differs from the primary's, so the top-down origins lie at 1080 and 900, and mixing
// them up shows in the results.
const Rect kRight{1440, 0, 1920, 1080};
// Starts at y 100 and ends at 900, so its top edge is level with the primary's while its bottom
// edge is not.
const Rect kLeft{-1280, 100, 1280, 800};
const Rect kAbove{200, 900, 1600, 1000};

struct RectCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    Rect rect;
    CoordinateSystem from;
    CoordinateSystem to;
    Rect expected;
};

class RectConversion : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectConversion, ConvertsAndConvertsBack) {
    const auto& c = GetParam();
    const CSMRect source(c.rect, c.from);
    const CSMRect converted = source.converted(c.to);
    // Equality covers the system too, so right numbers tagged with the wrong system fail.
    EXPECT_EQ(converted, CSMRect(c.expected, c.to));
    EXPECT_EQ(converted.converted(c.from), source);
}

// In AccessibilityToRightScreen, y 100 is global 800, and 1080 - 800 gives 280. In
// AccessibilityToLeftScreenBottomUp the directions differ, so the far edge counts: 300 + 20 = 320,
// global 580, less the left screen's 100 is 480.
INSTANTIATE_TEST_SUITE_P(
    Screens, RectConversion,
    ::testing::Values(
        RectCase{"PrimaryTopDownToBottomUp", {10, 20, 100, 50}, topDown(kPrimary), bottomUp(kPrimary), {10, 830, 100, 50}},
        RectCase{"PrimaryBottomUpToTopDown", {10, 830, 100, 50}, bottomUp(kPrimary), topDown(kPrimary), {10, 20, 100, 50}},
        RectCase{"RightScreenOwnSystems", {10, 20, 100, 50}, topDown(kRight), bottomUp(kRight), {10, 1010, 100, 50}},
        RectCase{"AccessibilityToRightScreen", {1500, 100, 200, 40}, topDown(kPrimary), topDown(kRight), {60, 280, 200, 40}},
        RectCase{"AccessibilityToLeftScreenBottomUp", {-1000, 300, 100, 20}, topDown(kPrimary), bottomUp(kLeft), {280, 480, 100, 20}},
        RectCase{"LeftScreenToPrimaryBottomUp", {0, 0, 1280, 800}, bottomUp(kLeft), bottomUp(kPrimary), {-1280, 100, 1280, 800}},
        RectCase{"AboveScreenBottomUpToAccessibility", {250, 10, 30, 30}, bottomUp(kAbove), topDown(kPrimary), {450, -40, 30, 30}},
        RectCase{"AccessibilityToAboveScreen", {300, -500, 40, 10}, topDown(kPrimary), topDown(kAbove), {100, 500, 40, 10}},
        RectCase{"GlobalToRightTopDown", {1440, 1070, 5, 10}, CoordinateSystem::global(), topDown(kRight), {0, 0, 5, 10}}),
    [](const auto& info) { return info.param.name; });

TEST(CSMPoint, ConvertsBetweenScreensAndBack) {
    struct Case {
        Point point;
        CoordinateSystem from, to;
        Point expected;
    };
    // Points outside a screen are valid and aren't clamped: y 50 on the right screen is global
    // 1030, which is -130 from the primary's top.
    const std::vector<Case> cases = {
        {{100, 50}, topDown(kPrimary), bottomUp(kPrimary), {100, 850}},
        {{100, 50}, topDown(kRight), topDown(kPrimary), {1540, -130}},
        {{300, -500}, topDown(kPrimary), topDown(kAbove), {100, 500}},
        {{-10, 10}, bottomUp(kLeft), topDown(kLeft), {-10, 790}},
    };
    for (const auto& c : cases) {
        const CSMPoint source{c.point, c.from};
        const CSMPoint converted = source.converted(c.to);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(converted, (CSMPoint{c.expected, c.to})) << source;
        EXPECT_EQ(converted.converted(c.from), source) << source;
    }
}

TEST(CSMRect, EqualityIncludesTheSystem) {
    const Rect numbers{10, 20, 30, 40};
    EXPECT_EQ(CSMRect(numbers, topDown(kPrimary)), CSMRect(numbers, topDown(kPrimary)));
    EXPECT_NE(CSMRect(numbers, topDown(kPrimary)), CSMRect(numbers, bottomUp(kPrimary)));
    EXPECT_NE(CSMRect(numbers, topDown(kPrimary)), CSMRect(numbers, topDown(kRight)));
    // Here the system and origin match and only the height differs, 40 against 41.
    EXPECT_NE(CSMRect(numbers, topDown(kPrimary)), CSMRect(CSMPoint{{10, 20}, topDown(kPrimary)}, Size{30, 41}));
    EXPECT_NE((CSMPoint{{1, 2}, topDown(kPrimary)}), (CSMPoint{{1, 2}, bottomUp(kPrimary)}));
}

}  // namespace
}  // namespace CoordinateSystem
