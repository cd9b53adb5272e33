/*
 * Builds small view trees in a ViewHost and compares the frames and sizes that layout gives them
 * with figures worked out by hand. Each test gives its views accessibility identifiers, lays the
 * tree out by offering a host size or by asking for the fitting size, then looks the frames up by
 * identifier. Frames are in host coordinates with y growing downwards, so the centring of a root
 * inside a larger host is part of the expected numbers. Text has no exact figures here: its tests
 * compare measurements with each other or with loose bounds.
 */
#include "platform/runtime/TestLoop.hpp"
#include "platform/ui/Host.hpp"
#include "platform/ui/tests/TestSupport.hpp"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// A fixed-size block that tests can find by name.
View block(const std::string& id, double w, double h) { return View(Color::red()).frame(w, h).accessibilityIdentifier(id); }

class LayoutTest : public ::testing::Test {
protected:
    // A missing identifier fails the test without stopping it: the message carries the host's
    // dump, and the empty Rect returned lets the remaining checks run.
    Rect frameOf(ViewHost& host, const std::string& id) {
        auto e = host.find(id);
        EXPECT_TRUE(e) << id << "\n" << host.dump();
        return e ? e->frame : Rect{};
    }
    // As a fixture member the loop is built before the test body starts and destroyed after it
    // ends, so it outlives each host a test makes on its stack.
    runtime::TestLoop loop;
};

// Both blocks differ in width and height, so each alignment gives different origins. With trailing
// alignment the stack is 80 wide and a starts at 80 - 40 = 40; centred it starts at 20. The
// default spacing row puts b at 48, which is a's 40 plus 8, and centres a vertically at (30 - 20)
// / 2 = 5.
TEST_F(LayoutTest, StacksPlaceChildrenWithSpacingAndCrossAlignment) {
    struct Case {
        const char* name;
        View root;
        Rect a, b;
    };
    Case cases[] = {
        {"vstack leading", VStack(HorizontalAlignment::leading, 10, {block("a", 40, 20), block("b", 80, 30)}), {0, 0, 40, 20}, {0, 30, 80, 30}},
        {"vstack trailing", VStack(HorizontalAlignment::trailing, 0, {block("a", 40, 20), block("b", 80, 30)}), {40, 0, 40, 20}, {0, 20, 80, 30}},
        {"vstack centre", VStack(HorizontalAlignment::center, 4, {block("a", 40, 20), block("b", 80, 30)}), {20, 0, 40, 20}, {0, 24, 80, 30}},
        {"hstack top", HStack(VerticalAlignment::top, 5, {block("a", 40, 20), block("b", 80, 30)}), {0, 0, 40, 20}, {45, 0, 80, 30}},
        {"hstack bottom", HStack(VerticalAlignment::bottom, 0, {block("a", 40, 20), block("b", 80, 30)}), {0, 10, 40, 20}, {40, 0, 80, 30}},
        {"hstack default spacing", HStack({block("a", 40, 20), block("b", 80, 30)}), {0, 5, 40, 20}, {48, 0, 80, 30}},
        {"zstack bottom trailing", ZStack(Alignment::bottomTrailing(), {block("a", 40, 20), block("b", 80, 30)}), {40, 10, 40, 20}, {0, 0, 80, 30}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        View root = c.root;
        ViewHost host([root] { return root.frame(std::nullopt, std::nullopt, Alignment::topLeading()); });
        // Sizing the host to its content leaves no spare room around the root, so the expected
        // frames can start at the origin.
        Size fit = host.sizeToFit();
        EXPECT_EQ(frameOf(host, "a"), c.a);
        EXPECT_EQ(frameOf(host, "b"), c.b);
        // The two frames together span the whole stack, gaps included, so their union is the
        // fitting size. For the first case that is 80 by 60: 20 + 10 + 30 high.
        EXPECT_EQ(fit, (Size{c.a.unionWith(c.b).width, c.a.unionWith(c.b).height}));
    }
}

// The height is 10 + 10 + 10: two blocks and one gap. An empty view that counted as a child would
// bring a second gap and make it 40.
TEST_F(LayoutTest, EmptyViewsTakeNoSpaceOrSpacingInStacks) {
    ViewHost host([] { return VStack(HorizontalAlignment::leading, 10, {block("a", 10, 10), EmptyView(), block("b", 10, 10)}); });
    EXPECT_EQ(host.fittingSize(), (Size{10, 30}));
}

TEST_F(LayoutTest, SpacersShareTheRemainingSpaceAfterRigidChildren) {
    // The rigid blocks take 50 of the 200 points and each spacer gets 75, so b starts at 30 + 75 =
    // 105. In the fitting size each of the two spacers keeps 8 points, which gives 50 + 16 = 66.
    ViewHost host([] { return HStack(VerticalAlignment::center, 0, {block("a", 30, 10), Spacer(), block("b", 20, 10), Spacer()}); },
                  {200, 10});
    EXPECT_EQ(frameOf(host, "a"), (Rect{0, 0, 30, 10}));
    // 150 points of spacers, split evenly around b.
    EXPECT_EQ(frameOf(host, "b"), (Rect{105, 0, 20, 10}));
    // Without an offer the spacers shrink to their minimum length.
    EXPECT_EQ(host.fittingSize(), (Size{66, 10}));
}

TEST_F(LayoutTest, LayoutPriorityIsOfferedSpaceFirst) {
    // Both views can shrink to nothing, but second stops growing at 150. With equal priority each
    // gets half of 200, below that cap. With the higher priority second is served first and takes
    // its full 150, leaving 50 for first.
    auto row = [](bool prioritise) {
        View first = View(Color::blue()).frame({.minWidth = 0, .maxWidth = kInfinity}).accessibilityIdentifier("first");
        View second = View(Color::green()).frame({.minWidth = 0, .maxWidth = 150}).accessibilityIdentifier("second");
        if (prioritise) second = second.layoutPriority(1);
        return HStack(VerticalAlignment::center, 0, {first, second}).frame(200, 10);
    };
    ViewHost even([&] { return row(false); }, {200, 10});
    EXPECT_EQ(frameOf(even, "second").width, 100);
    ViewHost prioritised([&] { return row(true); }, {200, 10});
    EXPECT_EQ(frameOf(prioritised, "second").width, 150);
    EXPECT_EQ(frameOf(prioritised, "first").width, 50);
}

// The frame is centred in the host, then the block is placed in the frame by the frame's
// alignment. For the fixed, centred case the frame starts at (300 - 100) / 2 = 100 and the block
// at 100 + (100 - 40) / 2 = 130. A frame wider than its host is centred too and sticks out on both
// sides: (50 - 80) / 2 = -15.
TEST_F(LayoutTest, FramesClampAndAlignTheirContent) {
    struct Case {
        const char* name;
        // An option left unset puts no limit on that axis, so the frame keeps the content's size
        // there, such as the height of 20 when only a width is given.
        FrameOptions options;
        Size offer;
        Rect frame;    // of the frame
        Rect content;  // of the 40x20 block inside
    };
    const Case cases[] = {
        {"fixed, centred", {.width = 100, .height = 50}, {300, 300}, {100, 125, 100, 50}, {130, 140, 40, 20}},
        {"fixed, top leading", {.width = 100, .height = 50, .alignment = Alignment::topLeading()}, {300, 300}, {100, 125, 100, 50}, {100, 125, 40, 20}},
        {"max infinity takes the offer", {.maxWidth = kInfinity, .alignment = Alignment::trailing()}, {300, 100}, {0, 40, 300, 20}, {260, 40, 40, 20}},
        {"max below the offer", {.maxWidth = 120}, {300, 100}, {90, 40, 120, 20}, {130, 40, 40, 20}},
        {"min above the content", {.minWidth = 80, .minHeight = 30}, {300, 100}, {110, 35, 80, 30}, {130, 40, 40, 20}},
        {"min below the content keeps the content", {.minWidth = 10}, {300, 100}, {130, 40, 40, 20}, {130, 40, 40, 20}},
        {"min beats a smaller offer", {.minWidth = 80}, {50, 100}, {-15, 40, 80, 20}, {5, 40, 40, 20}},
        {"max height infinity", {.maxHeight = kInfinity, .alignment = Alignment::top()}, {300, 100}, {130, 0, 40, 100}, {130, 0, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameOptions options = c.options;
        // The order of modifiers matters: the identifier comes after the frame and so names the
        // frame's rectangle, while "block" still names the content inside it.
        ViewHost host([options] { return HStack({block("block", 40, 20)}).frame(options).accessibilityIdentifier("frame"); },
                      c.offer);
        EXPECT_EQ(frameOf(host, "frame"), c.frame);
        EXPECT_EQ(frameOf(host, "block"), c.content);
    }
}

// The insets are top, leading, bottom, trailing, and the two paddings add up. The fill starts at
// 10 + 2 = 12, loses 4 + 10 = 14 at its trailing side and is 50 - 1 - 3 = 46 high. Padding without
// arguments is 16 on each side, hence 10 + 32 = 42.
TEST_F(LayoutTest, PaddingInsetsTheProposalAndGrowsTheSize) {
    ViewHost host([] {
        return HStack({View(Color::red()).accessibilityIdentifier("fill")})
            .padding(EdgeInsets{1, 2, 3, 4})
            .padding(Edges::horizontal, 10)
            .accessibilityIdentifier("outer");
    }, {100, 50});
    EXPECT_EQ(frameOf(host, "outer"), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(frameOf(host, "fill"), (Rect{12, 1, 100 - 12 - 14, 46}));
    ViewHost padded([] { return block("b", 10, 10).padding(); });
    EXPECT_EQ(padded.fittingSize(), (Size{42, 42}));
}

TEST_F(LayoutTest, TextWrapsToTheOfferAndFixedSizeKeepsItsIdealSize) {
    const std::string words = "The quick brown fox jumps over the lazy dog again and again";
    ViewHost natural([&] { return Text(words); });
    // This is the size of the unwrapped text and the yardstick for the rest of the test. The
    // height bounds show that it is one line, and a width over 200 means that it can't fit the 120
    // points offered below.
    Size line = natural.fittingSize();
    EXPECT_GT(line.width, 200);
    EXPECT_GT(line.height, 10);
    EXPECT_LT(line.height, 25);

    ViewHost wrapped([&] { return Text(words).accessibilityIdentifier("t").frame(120, 200); }, {120, 200});
    Rect t = frameOf(wrapped, "t");
    EXPECT_LE(t.width, 120);
    // The frame is 200 high, so no line is dropped here, and t.height is the full wrapped height
    // that the fixed case is compared with later.
    EXPECT_GT(t.height, 2 * line.height);

    ViewHost limited([&] { return Text(words).lineLimit(1).accessibilityIdentifier("t").frame(120, 200); }, {120, 200});
    EXPECT_EQ(frameOf(limited, "t").height, line.height);

    // A text offered too little height drops lines, unless its vertical size is fixed.
    ViewHost squeezed([&] { return Text(words).accessibilityIdentifier("t").frame(120, 20); }, {120, 20});
    EXPECT_EQ(frameOf(squeezed, "t").height, line.height);
    // Only the vertical axis is fixed: the text still wraps at 120 but ignores the 20 points of
    // height, so it is as tall as in the roomy frame.
    ViewHost fixed([&] { return Text(words).fixedSize(false, true).accessibilityIdentifier("t").frame(120, 20); }, {120, 20});
    EXPECT_EQ(frameOf(fixed, "t").height, t.height);

    // With both axes fixed the text ignores the whole offer, doesn't wrap and overflows its frame
    // at its natural one-line size.
    ViewHost unwrapped([&] { return Text(words).fixedSize().accessibilityIdentifier("t").frame(120, 20); }, {120, 20});
    EXPECT_EQ(frameOf(unwrapped, "t").size(), line);
}

TEST_F(LayoutTest, LargerFontsMeasureLarger) {
    ViewHost small([] { return Text("Scribora").font(Font::custom("OpenSans-Regular", 12)); });
    ViewHost large([] { return Text("Scribora").font(Font::custom("OpenSans-SemiBold", 24)); });
    Size s = small.fittingSize(), l = large.fittingSize();
    // The point size doubles, but the two faces differ in weight, so the check asks for a factor
    // of 1.8 and not for exactly 2.
    EXPECT_GT(l.width, 1.8 * s.width);
    EXPECT_GT(l.height, 1.8 * s.height);
}

TEST_F(LayoutTest, DividersAndShapesFillTheirStackCrossAxis) {
    // A divider is 1 point thick along its stack and as long as the stack is across. In the column
    // that is the 100 points of block a; in the row it is the 30 points of b and c.
    ViewHost host([] {
        return VStack(HorizontalAlignment::leading, 0, {
                   block("a", 100, 10), Divider().accessibilityIdentifier("rule"),
                   HStack({block("b", 10, 30), Divider().accessibilityIdentifier("bar"), block("c", 10, 30)}),
               });
    });
    host.sizeToFit();
    EXPECT_EQ(frameOf(host, "rule"), (Rect{0, 10, 100, 1}));
    EXPECT_EQ(frameOf(host, "bar").size(), (Size{1, 30}));
}

TEST_F(LayoutTest, AspectRatioFitsAResizableImageIntoItsOffer) {
    // A ratio of 2 fitted into 100 by 100 is limited by the width: 100 by 50, centred with 25
    // points above and below.
    ViewHost host([] { return Image("missing").resizable().aspectRatio(2, ContentMode::fit).accessibilityIdentifier("img"); }, {100, 100});
    EXPECT_EQ(frameOf(host, "img"), (Rect{0, 25, 100, 50}));
}

TEST_F(LayoutTest, RootSmallerThanTheHostIsCentred) {
    // The spare room is halved on each axis: (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20.
    ViewHost host([] { return block("a", 20, 10); }, {100, 50});
    EXPECT_EQ(frameOf(host, "a"), (Rect{40, 20, 20, 10}));
}

}  // namespace
}  // namespace platform::ui
